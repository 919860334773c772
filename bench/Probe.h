// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmark harnesses report about themselves, one "key value" line each.
#pragma once

#include "ProcessStats.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>
#include <sys/resource.h>

namespace probe {

inline long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// A field of /proc/self/status, in kB, such as "VmHWM" or "VmRSS".
inline long statusKb(const char* field)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toLong();
    return -1;
}

inline double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

inline long wakeups()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_nvcsw; // ends of waits; preemption is the machine's load
}

inline void report(const QByteArray& key, double value)
{
    std::printf("%s %.3f\n", key.constData(), value);
    std::fflush(stdout);
}

// Counts the events of one type the application delivers while it lives.
class EventCount : public QObject {
public:
    explicit EventCount(QEvent::Type type) : type_(type) { qApp->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += e->type() == type_;
        return false;
    }
    long count = 0;

private:
    QEvent::Type type_;
};

// What the harnesses do once their first frame is painted and the start-up cue
// asked for: in "paint" mode, a second later (the cue handed to the sound
// server), the peak memory, then quit; in "idle" mode, 8 s later (the 1.5 s
// cue over, and the server's 5 s before it suspends an unused sink past),
// 10 s of idling, measured: CPU time, wake-ups and timer events of this
// process, and of the sound server whose processes are in
// CANTRELLO_BENCH_SERVER_PIDS (separated by commas).
inline long serverSwitches()
{
    long n = 0;
    for (const QByteArray& pid : qgetenv("CANTRELLO_BENCH_SERVER_PIDS").split(',')) {
        const long switches = e2e::wakeUps(pid.toLongLong());
        if (switches < 0)
            return -1;
        n += switches;
    }
    return n;
}

inline void afterCue(QCoreApplication& app, const QByteArray& mode)
{
    if (mode == "paint") {
        QTimer::singleShot(1000, &app, [] {
            report("hwm_kb", double(statusKb("VmHWM")));
            QCoreApplication::quit();
        });
    } else if (mode == "idle") {
        QTimer::singleShot(8000, &app, [&app] {
            const double cpu = cpuMs();
            const long woken = wakeups();
            const long server = serverSwitches();
            auto timers = std::make_shared<EventCount>(QEvent::Timer);
            QTimer::singleShot(10000, &app, [cpu, woken, server, timers] {
                report("idle_cpu_ms", cpuMs() - cpu);
                report("idle_wakeups", double(wakeups() - woken));
                if (server >= 0)
                    report("idle_server_wakeups", double(serverSwitches() - server));
                // less the one that ends the wait
                report("idle_timer_events", double(timers->count - 1));
                QProcess pactl;
                pactl.start("pactl", {"list", "short", "sinks"});
                pactl.waitForFinished(5000);
                report("idle_sink_suspended", pactl.readAll().contains("SUSPENDED") ? 1 : 0);
                QCoreApplication::quit();
            });
        });
    }
}

} // namespace probe
