// SPDX-License-Identifier: GPL-3.0-or-later
#include "Desktop.h"

#include "Timbre.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <csignal>

#include <unistd.h>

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

void terminate(std::unique_ptr<QProcess>& p, int graceMs)
{
    if (!p)
        return;
    if (p->state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(p->processId()), SIGTERM);
        if (!p->waitForFinished(graceMs))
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
        QThread::msleep(100);
    }
    return false;
}

Desktop::~Desktop() { stop(); }

void Desktop::prepare()
{
    if (!env_.isEmpty())
        return;
    // The one isolation policy of every private desktop, the C++ tests' and,
    // through private_desktop, the Python ones': nothing of the caller's
    // session leaks in (no display, bus, sound server, accessibility bus,
    // Qt or locale setting of someone else's), only the search path and the
    // sanitizers' options pass; home, configuration, cache and runtime
    // folders are private; the locale is C.UTF-8, as a test may change it
    // for the game alone.
    const QProcessEnvironment caller = QProcessEnvironment::systemEnvironment();
    for (const char* passed : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (caller.contains(passed))
            env_.insert(passed, caller.value(passed));
    if (!env_.contains("PATH"))
        env_.insert("PATH", "/usr/bin:/bin");
    const QString runtime = runtime_.path() + "/runtime";
    const QString home = runtime_.path() + "/home";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(home + "/.config/pulse");
    // a sound client finds a server only where the desktop starts one:
    // none starts one of its own
    QFile conf(home + "/.config/pulse/client.conf");
    if (conf.open(QIODevice::WriteOnly))
        conf.write("autospawn = no\n");
    env_.insert("XDG_RUNTIME_DIR", runtime);
    env_.insert("HOME", home);
    env_.insert("XDG_CONFIG_HOME", home + "/.config");
    env_.insert("XDG_CACHE_HOME", home + "/.cache");
    env_.insert("LANG", "C.UTF-8");
    env_.insert("LC_ALL", "C.UTF-8");
}

QString Desktop::runtimeDir() const { return runtime_.path() + "/runtime"; }

bool Desktop::startSessionBus(QString* why)
{
    prepare();
    // dbus-daemon writes its address once it listens there
    session_ = std::make_unique<QProcess>();
    session_->setProcessEnvironment(env_);
    session_->setStandardErrorFile(QProcess::nullDevice());
    session_->start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    QByteArray address;
    while (session_->waitForStarted() && !address.endsWith('\n') &&
           session_->waitForReadyRead(10000))
        address += session_->readAllStandardOutput();
    if (!address.endsWith('\n')) {
        *why = "the session bus did not start";
        return false;
    }
    env_.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLocal8Bit(address.trimmed()));
    return true;
}

bool Desktop::start(QString* why, SoundServer server)
{
    return startDisplay(why) && startSound(why, server);
}

bool Desktop::startDisplay(QString* why, QSize screen)
{
    prepare();
    // Xvfb takes the first display number free and writes it on its standard
    // output (-displayfd) once it listens there: no lock file of another
    // server's is read, and no other server can take the number meanwhile.
    // -noreset: by default the server starts over whenever its last client
    // leaves, dropping the root window's properties (the accessibility bus's
    // address among them) and refusing connections for a moment, so that a
    // client starting just then (a window manager, the game) fails.
    xvfb_ = std::make_unique<QProcess>();
    const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    xvfb_->start("Xvfb", {"-displayfd", "1", "-screen", "0", size, "-nolisten", "tcp", "-noreset"});
    if (!xvfb_->waitForStarted()) {
        *why = "Xvfb did not start";
        return false;
    }
    QByteArray number;
    while (!number.endsWith('\n') && xvfb_->waitForReadyRead(10000))
        number += xvfb_->readAllStandardOutput();
    if (!number.endsWith('\n')) {
        *why = "Xvfb named no display: " + QString::fromLocal8Bit(xvfb_->readAllStandardError());
        return false;
    }
    env_.insert("DISPLAY", ":" + QString::fromLatin1(number.trimmed()));
    if (!waitUntil([&] { return !run("xdotool", {"getmouselocation"}, env_).isEmpty(); }, 10000)) {
        *why = "the X server did not answer";
        return false;
    }
    return true;
}

bool Desktop::launch(std::unique_ptr<QProcess>& process, const QString& program,
                     const QStringList& args, QString* why)
{
    process = std::make_unique<QProcess>();
    QProcessEnvironment env = env_;
    if (!busAddress_.isEmpty())
        env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress_);
    process->setProcessEnvironment(env);
    // what the servers log is of no interest here, and must not fill a pipe
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(program, args);
    if (!process->waitForStarted()) {
        *why = program + " did not start";
        return false;
    }
    return true;
}

bool Desktop::startSound(QString* why, SoundServer server)
{
    prepare();
    killSound();
    // a killed server leaves its sockets behind, which a new one must not be
    // taken for before it listens
    const QString native = runtimeDir() + "/pulse/native";
    const QString pipewire = runtimeDir() + "/pipewire-0";
    for (const QString& stale : {native, pipewire, pipewire + ".lock"})
        QFile::remove(stale);
    sound_.resize(server == SoundServer::PulseAudio ? 1 : 3);
    if (server == SoundServer::PulseAudio) {
        if (!launch(sound_[0], "pulseaudio",
                    {"--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
                     "--load=module-native-protocol-unix",
                     "--load=module-null-sink sink_name=" + sink(),
                     "--load=module-suspend-on-idle"},
                    why))
            return false;
    } else {
        // WirePlumber wants a session bus, which only the sound servers are
        // given: what they say there never reaches the game
        if (!bus_) {
            const QString address = "unix:path=" + runtimeDir() + "/sound-bus";
            if (!launch(bus_, "dbus-daemon",
                        {"--session", "--nofork", "--nopidfile", "--address=" + address}, why))
                return false;
            busAddress_ = address;
            if (!waitUntil([&] { return QFile::exists(runtimeDir() + "/sound-bus"); }, 10000)) {
                *why = "the session bus did not start";
                return false;
            }
        }
        if (!launch(sound_[0], "pipewire", {}, why) ||
            !waitUntil([&] { return QFile::exists(pipewire); }, 10000) ||
            !launch(sound_[1], "wireplumber", {}, why) ||
            !launch(sound_[2], "pipewire-pulse", {}, why)) {
            if (why->isEmpty())
                *why = "pipewire did not start";
            return false;
        }
    }
    env_.insert("PULSE_SERVER", "unix:" + native);
    int code = -1;
    if (!waitUntil([&] { return run("pactl", {"info"}, env_, 2000, &code), code == 0; }, 10000)) {
        *why = "the sound server did not answer";
        return false;
    }
    // the sink is there, and the server's default (PipeWire's session manager
    // may still be settling the graph, and take a request only later)
    const auto ready = [&] {
        if (sinkState().isEmpty())
            run("pactl", {"load-module", "module-null-sink", "sink_name=" + sink()}, env_);
        run("pactl", {"set-default-sink", sink()}, env_);
        return run("pactl", {"get-default-sink"}, env_) == sink();
    };
    if (!waitUntil(ready, 10000)) {
        *why = "the null sink did not become the default";
        return false;
    }
    return true;
}

void Desktop::killSound()
{
    thawSound();
    while (!sound_.empty()) {
        if (auto& p = sound_.back(); p && p->state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
            p->waitForFinished(3000);
        }
        sound_.pop_back();
    }
}

namespace {
// A process's state as /proc tells it: 'T' once it has stopped.
char processState(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    // the state follows the command's name in parentheses, which may hold anything
    const qsizetype name = stat.lastIndexOf(')');
    return name > 0 && name + 2 < stat.size() ? stat[name + 2] : 0;
}
} // namespace

bool Desktop::freezeSound(int atMostSeconds)
{
    thawSound();
    const QList<qint64> pids = soundServerPids();
    if (pids.isEmpty())
        return false;
    QStringList ids;
    for (qint64 pid : pids)
        ids << QString::number(pid);
    // in a session of its own, so that it outlives a test that is killed
    // while the server is stopped; thawSound() ends it, its sleep included,
    // by its process group
    thawer_ = std::make_unique<QProcess>();
    thawer_->setChildProcessModifier([] { ::setsid(); });
    thawer_->setStandardOutputFile(QProcess::nullDevice());
    thawer_->setStandardErrorFile(QProcess::nullDevice());
    thawer_->start(
        "sh",
        {"-c", QStringLiteral("sleep %1; kill -CONT %2").arg(atMostSeconds).arg(ids.join(' '))});
    if (!thawer_->waitForStarted()) {
        thawer_.reset();
        return false;
    }
    frozen_ = pids;
    for (qint64 pid : pids)
        ::kill(static_cast<pid_t>(pid), SIGSTOP);
    return waitUntil(
        [&] {
            return std::all_of(pids.begin(), pids.end(),
                               [](qint64 pid) { return processState(pid) == 'T'; });
        },
        5000);
}

void Desktop::thawSound()
{
    for (qint64 pid : frozen_)
        ::kill(static_cast<pid_t>(pid), SIGCONT);
    frozen_.clear();
    if (thawer_ && thawer_->state() != QProcess::NotRunning) {
        ::kill(-static_cast<pid_t>(thawer_->processId()), SIGKILL);
        thawer_->waitForFinished(3000);
    }
    thawer_.reset();
}

void Desktop::stop()
{
    killSound();
    terminate(bus_);
    terminate(session_);
    terminate(xvfb_);
}

QList<qint64> Desktop::soundServerPids() const
{
    QList<qint64> pids;
    for (const auto& p : sound_)
        if (p && p->state() != QProcess::NotRunning)
            pids << p->processId();
    return pids;
}

QString Desktop::sinkState() const
{
    for (const QString& line : run("pactl", {"list", "short", "sinks"}, env_).split('\n')) {
        const QStringList fields = line.split('\t');
        if (fields.size() >= 5 && fields[1] == sink())
            return fields.last().trimmed();
    }
    return {};
}

int Desktop::playbackStreams() const
{
    return int(run("pactl", {"list", "short", "sink-inputs"}, env_)
                   .split('\n', Qt::SkipEmptyParts)
                   .size());
}

QString Desktop::xdotool(const QStringList& args) const { return run("xdotool", args, env_); }

QString Desktop::title(const QString& windowId) const
{
    QProcessEnvironment env = env_;
    env.insert("LC_ALL", "C.UTF-8"); // the title as written, not escaped
    const QString line =
        run("xprop", {"-id", windowId, "-notype", "_NET_WM_NAME"}, env).trimmed();
    const int open = line.indexOf('"');
    return open < 0 || !line.endsWith('"') ? QString() : line.mid(open + 1, line.size() - open - 2);
}

void Desktop::keys(const QStringList& keys, int delayMs) const
{
    run(QStringLiteral(CANTRELLO_XKEYS), QStringList{"--delay", QString::number(delayMs)} + keys,
        env_);
}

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
    const auto wav = parseWav16(bytes);
    if (!wav)
        return mono;
    *rate = wav->rate;
    const int channels = wav->channels;
    const qint16* s = wav->samples.constData();
    const qsizetype frames = wav->samples.size() / channels;
    mono.reserve(frames);
    for (qsizetype i = 0; i < frames; ++i) {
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
