// The floor: an empty Qt main window of the game's size, nothing else.
// Modes: paint (quit at the first paint), idle (then stay 10 s idle).
#include "Probe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    probe::report("main_ns", double(probe::monotonicNs()));
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? argv[1] : "paint";
    QMainWindow window;
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    window.menuBar()->addMenu("&Game");
    window.resize(609, 355 + window.menuBar()->sizeHint().height());
    probe::FirstPaint first(client, [&] {
        probe::report("firstpaint_ns", double(probe::monotonicNs()));
        probe::report("hwm_kb", double(probe::statusKb("VmHWM")));
        if (mode != "idle") {
            app.quit();
            return;
        }
        const double cpu = probe::cpuMs();
        const long woken = probe::wakeups();
        QTimer::singleShot(10000, &app, [&, cpu, woken] {
            probe::report("idle_cpu_ms", probe::cpuMs() - cpu);
            probe::report("idle_wakeups", double(probe::wakeups() - woken));
            app.quit();
        });
    });
    window.show();
    return app.exec();
}
