// SPDX-License-Identifier: GPL-3.0-or-later
#include "Weston.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace e2e {

namespace {
// No animations, no panel, no screen lock and no idle fade: what is on the
// output is the clients' windows over a plain background.
const char* const config = R"([shell]
background-color=0xff404040
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
)";
} // namespace

bool Weston::start(QString* why)
{
    const QString runtime = desktop_.env().value("XDG_RUNTIME_DIR");
    socket_ = "wayland-cantrello";
    logFile_ = runtime + "/weston.log";
    const QString configFile = runtime + "/weston.ini";
    QFile ini(configFile);
    if (!ini.open(QIODevice::WriteOnly) || ini.write(config) < 0) {
        *why = "cannot write " + configFile;
        return false;
    }
    ini.close();
    QFile::remove(logFile_);

    weston_ = std::make_unique<QProcess>();
    QProcessEnvironment env = desktop_.env();
    env.remove("WAYLAND_DISPLAY");
    weston_->setProcessEnvironment(env);
    weston_->setStandardOutputFile(QProcess::nullDevice());
    weston_->setStandardErrorFile(QProcess::nullDevice());
    // --debug: the scene graph for weston-debug
    weston_->start("weston",
                   {"--backend=x11-backend.so", "--use-pixman",
                    QStringLiteral("--width=%1").arg(outputSize.width()),
                    QStringLiteral("--height=%1").arg(outputSize.height()), "--socket=" + socket_,
                    "--config=" + configFile, "--idle-time=0", "--debug", "--log=" + logFile_});
    if (!weston_->waitForStarted()) {
        *why = "weston did not start (scripts/deps.sh --test installs it)";
        return false;
    }
    // up when its shell has drawn the background and its window is on the X screen
    QString window;
    QString waiting;
    const bool up = waitUntil(
        [&] {
            if (weston_->state() == QProcess::NotRunning) {
                waiting = "weston ended";
                return false;
            }
            const QStringList ids =
                desktop_.xdotool({"search", "--onlyvisible", "--class", "^Weston Compositor$"})
                    .split('\n', Qt::SkipEmptyParts);
            window = ids.isEmpty() ? QString() : ids.first();
            waiting = "no window of weston's on the X server";
            if (window.isEmpty())
                return false;
            waiting = "no background in weston's scene graph";
            return sceneGraph().value_or(QString()).contains("background for output");
        },
        30000);
    if (!up) {
        // the end of the log, where weston says what went wrong
        *why = "weston did not come up (" + waiting + "); its log ends:\n" + log().right(700);
        return false;
    }
    origin_ = desktop_.geometry(window).topLeft();
    // keys typed on the X server go to weston's window, whichever client it
    // then hands them to
    desktop_.xdotool({"windowfocus", "--sync", window});
    return true;
}

void Weston::stop()
{
    // weston ends its shell and keyboard helpers with itself
    terminate(weston_, 5000);
}

QProcessEnvironment Weston::clientEnvironment() const
{
    QProcessEnvironment env = desktop_.env();
    env.remove("DISPLAY");
    env.insert("WAYLAND_DISPLAY", socket_);
    env.insert("QT_QPA_PLATFORM", "wayland");
    return env;
}

QString Weston::log() const
{
    QFile f(logFile_);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QList<WaylandWindow> Weston::windows() const
{
    // View 0 (role xdg_toplevel, PID 123, surface ID 16, top-level window
    //     'Cantrello' of io.github.cantrello.Cantrello, 0x55d0c0a2b280):
    //   position: (198, 108) -> (813, 514)
    //   [opaque: (201, 138) -> (810, 511)]
    // and in weston 16 (Debian testing), the description quoted, no address:
    // View 3-1-1 (role xdg_toplevel, PID 19, 'top-level window 'Cantrello'
    //     of io.github.cantrello.Cantrello'):
    static const QRegularExpression view(
        R"(role xdg_toplevel, PID (\d+), [^\n]*top-level window '([^\n]*)' of ([^\s,']+)(?:, 0x[0-9a-f]+|')\):\n)"
        R"(\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\n)"
        R"((?:\s*\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\])?)");
    const QString graph = sceneGraph().value_or(QString());
    const auto rect = [](const QRegularExpressionMatch& m, int first) {
        const auto n = [&](int i) { return m.captured(first + i).toInt(); };
        return QRect(QPoint(n(0), n(1)), QPoint(n(2) - 1, n(3) - 1));
    };
    QList<WaylandWindow> found;
    for (const auto& m : view.globalMatch(graph)) {
        WaylandWindow w;
        w.pid = m.captured(1).toLongLong();
        w.title = m.captured(2);
        w.appId = m.captured(3);
        w.surface = rect(m, 4);
        if (m.hasCaptured(8))
            w.opaque = rect(m, 8);
        found << w;
    }
    return found;
}

std::optional<QString> Weston::sceneGraph() const
{
    // A busy weston can take seconds to answer; a graph cut short would
    // lack windows that are there, and a dialog would seem gone, a menu
    // closed. So only a whole answer counts, asked again a few times.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        QProcess debug;
        debug.setProcessEnvironment(clientEnvironment());
        debug.start("weston-debug", {"scene-graph"});
        if (debug.waitForFinished(30000) && debug.exitStatus() == QProcess::NormalExit &&
            debug.exitCode() == 0)
            return QString::fromLocal8Bit(debug.readAllStandardOutput());
        debug.kill();
        debug.waitForFinished(1000);
    }
    return std::nullopt;
}

int Weston::surfacesOf(qint64 pid) const
{
    static const QRegularExpression view(R"(\(role xdg_(?:toplevel|popup), PID (\d+),)");
    const std::optional<QString> answer = sceneGraph();
    if (!answer)
        return -1;
    const QString& graph = *answer;
    int count = 0;
    for (const auto& m : view.globalMatch(graph))
        count += m.captured(1).toLongLong() == pid;
    return count;
}

QImage Weston::screenshot(const QString& keepAs) const
{
    const QImage screen = desktop_.screenshot(keepAs);
    const QImage output = screen.copy(QRect(origin_, outputSize));
    output.save(keepAs);
    return output;
}

void Weston::click(QPoint at, int times) const
{
    // Weston's X11 backend learns where the pointer is when it enters its
    // window, and only follows it by its moves from there: the pointer comes
    // in from outside, so that weston's pointer is where the X server's is.
    const QPoint outside =
        origin_ + QPoint(outputSize.width(), outputSize.height()) + QPoint(10, 10);
    const QPoint p = at + origin_;
    desktop_.xdotool({"mousemove", QString::number(outside.x()), QString::number(outside.y())});
    QStringList args{"mousemove", QString::number(p.x()), QString::number(p.y()), "click"};
    if (times > 1)
        args << "--repeat" << QString::number(times) << "--delay"
             << "8";
    desktop_.xdotool(args << "1");
}

void Weston::key(const QString& keys) const { desktop_.keys(keys.split(' ')); }

} // namespace e2e
