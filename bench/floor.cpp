// SPDX-License-Identifier: GPL-3.0-or-later
// The floor: an empty Qt main window of the game's size, nothing else.
// Modes: paint (quit at the first paint), idle (then stay 10 s idle).
#include "Probe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <memory>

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
        auto timers = std::make_shared<probe::EventCount>(QEvent::Timer);
        QTimer::singleShot(10000, &app, [&, cpu, woken, timers] {
            probe::report("idle_cpu_ms", probe::cpuMs() - cpu);
            probe::report("idle_wakeups", double(probe::wakeups() - woken));
            probe::report("idle_timer_events", timers->count - 1); // less this one
            app.quit();
        });
    });
    window.show();
    return app.exec();
}
