// SPDX-License-Identifier: GPL-3.0-or-later
#include "Desktop.h"

#include "Timbre.h"
#include "WavFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cmath>
#include <csignal>

namespace e2e {

QString run(const QString& program, const QStringList& args, const QProcessEnvironment& env,
            int timeoutMs, int* exitCode)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(timeoutMs);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

namespace {
void terminate(std::unique_ptr<QProcess>& p)
{
    if (!p)
        return;
    if (p->state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(p->processId()), SIGTERM);
        if (!p->waitForFinished(3000))
            p->kill();
        p->waitForFinished(1000);
    }
    p.reset();
}

bool waitUntil(const std::function<bool()>& ready, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (ready())
            return true;
        QThread::msleep(150);
    }
    return false;
}
} // namespace

Desktop::~Desktop() { stop(); }

void Desktop::prepare()
{
    if (!env_.isEmpty())
        return;
    env_ = QProcessEnvironment::systemEnvironment();
    env_.remove("QT_QPA_PLATFORM");
    env_.remove("PULSE_SERVER");
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env_.insert("XDG_RUNTIME_DIR", runtime_.path());
    env_.insert("HOME", runtime_.path());
}

bool Desktop::start(QString* why)
{
    prepare();
    // a display number no other server holds
    int display = 77;
    while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    xvfb_ = std::make_unique<QProcess>();
    xvfb_->start("Xvfb", {QStringLiteral(":%1").arg(display), "-screen", "0", "1024x768x24",
                          "-nolisten", "tcp"});
    if (!xvfb_->waitForStarted()) {
        *why = "Xvfb did not start";
        return false;
    }
    env_.insert("DISPLAY", QStringLiteral(":%1").arg(display));
    if (!waitUntil([&] { return !run("xdotool", {"getmouselocation"}, env_).isEmpty(); }, 10000)) {
        *why = "the X server did not answer";
        return false;
    }
    return startSound(why);
}

bool Desktop::startSound(QString* why)
{
    prepare();
    pulse_ = std::make_unique<QProcess>();
    pulse_->setProcessEnvironment(env_);
    pulse_->start("pulseaudio",
                  {"--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
                   "--load=module-native-protocol-unix",
                   "--load=module-null-sink sink_name=" + sink(), "--load=module-always-sink"});
    if (!pulse_->waitForStarted()) {
        *why = "pulseaudio did not start";
        return false;
    }
    int code = -1;
    if (!waitUntil([&] { return run("pactl", {"info"}, env_, 2000, &code), code == 0; }, 10000)) {
        *why = "the sound server did not answer: " + QString::fromLocal8Bit(pulse_->readAll());
        return false;
    }
    run("pactl", {"set-default-sink", sink()}, env_);
    env_.insert("PULSE_SERVER", "unix:" + runtime_.path() + "/pulse/native");
    return true;
}

void Desktop::stop()
{
    terminate(pulse_);
    terminate(xvfb_);
}

QString Desktop::xdotool(const QStringList& args) const { return run("xdotool", args, env_); }

bool Desktop::waitForWindow(const QString& name, QString* id, int timeoutMs, qint64 pid) const
{
    QStringList args{"search", "--onlyvisible"};
    if (pid)
        args << "--pid" << QString::number(pid);
    args << "--name" << name;
    return waitUntil(
        [&] {
            const QStringList ids = xdotool(args).split('\n', Qt::SkipEmptyParts);
            if (ids.isEmpty())
                return false;
            *id = ids.last();
            return true;
        },
        timeoutMs);
}

bool Desktop::windowGone(const QString& name) const
{
    return waitUntil(
        [&] {
            return xdotool({"search", "--onlyvisible", "--name", name}).isEmpty();
        },
        5000);
}

QRect Desktop::geometry(const QString& windowId) const
{
    QRect r;
    for (const QString& line : xdotool({"getwindowgeometry", "--shell", windowId}).split('\n')) {
        const auto kv = line.split('=');
        if (kv.size() != 2)
            continue;
        const int v = kv[1].toInt();
        if (kv[0] == "X")
            r.moveLeft(v);
        else if (kv[0] == "Y")
            r.moveTop(v);
        else if (kv[0] == "WIDTH")
            r.setWidth(v);
        else if (kv[0] == "HEIGHT")
            r.setHeight(v);
    }
    return r;
}

QImage Desktop::screenshot(const QString& keepAs) const
{
    run("import", {"-window", "root", keepAs}, env_, 20000);
    return QImage(keepAs).convertToFormat(QImage::Format_RGB32);
}

Recorder::Recorder(const Desktop& desktop) : desktop_(desktop) {}

Recorder::~Recorder()
{
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(1000);
    }
}

bool Recorder::start()
{
    path_ = desktop_.env().value("XDG_RUNTIME_DIR") + "/recording.wav";
    QFile::remove(path_);
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(desktop_.env());
    // a short latency, or the end of the recording is lost when it stops
    process_->start("parecord", {"-d", desktop_.sink() + ".monitor", "--latency-msec=20",
                                 "--file-format=wav", path_});
    if (!process_->waitForStarted())
        return false;
    QThread::msleep(300);
    return true;
}

namespace {
// The recording as parecord leaves it, mixed to mono.
QVector<qint16> readRecording(const QString& path, int* rate)
{
    QFile f(path);
    QVector<qint16> mono;
    *rate = 0;
    if (!f.open(QIODevice::ReadOnly))
        return mono;
    QByteArray bytes = f.readAll();
    // parecord leaves the sizes open while it writes; take the data to the end
    const int data = bytes.indexOf("data");
    if (data > 0)
        bytes.replace(data + 4, 4, QByteArray("\xff\xff\xff\x7f", 4));
    const auto view =
        cantrello::parseWav({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                             static_cast<std::size_t>(bytes.size())});
    if (!view || view->format.sample != cantrello::WavFormat::Sample::Int16)
        return mono;
    *rate = view->format.sampleRate;
    const int channels = view->format.channels;
    const auto* s = reinterpret_cast<const qint16*>(bytes.constData() + view->dataOffset);
    const std::size_t frames = view->dataSize / (2 * channels);
    mono.reserve(static_cast<qsizetype>(frames));
    for (std::size_t i = 0; i < frames; ++i) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += s[i * channels + c];
        mono.push_back(static_cast<qint16>(sum / channels));
    }
    return mono;
}
} // namespace

bool Recorder::startAfterQuiet(double quietSeconds, int deadlineMs)
{
    if (!start())
        return false;
    qsizetype length = 0;
    const bool quiet = waitUntil(
        [&] {
            int rate = 0;
            const QVector<qint16> s = readRecording(path_, &rate);
            const auto tail = qsizetype(quietSeconds * rate);
            length = s.size();
            return rate > 0 && length >= tail && peak(s.mid(length - tail)) < 100;
        },
        deadlineMs);
    from_ = length;
    return quiet;
}

QVector<qint16> Recorder::stop(int* rate)
{
    ::kill(static_cast<pid_t>(process_->processId()), SIGINT);
    process_->waitForFinished(3000);
    return readRecording(path_, rate).mid(from_);
}

QVector<qint16> Recorder::sofar(int* rate) const { return readRecording(path_, rate).mid(from_); }

QVector<qint16> Recorder::stopAfterSound(double seconds, int* rate, int deadlineMs)
{
    waitUntil(
        [&] {
            int r = 0;
            const QVector<qint16> s = sofar(&r);
            const qsizetype at = onset(s);
            return r > 0 && at >= 0 && s.size() - at >= qsizetype(seconds * r);
        },
        deadlineMs);
    return stop(rate);
}

int peak(const QVector<qint16>& samples)
{
    int p = 0;
    for (qint16 s : samples)
        p = std::max(p, std::abs(int(s)));
    return p;
}

} // namespace e2e
