// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the game's harness and the empty-window floor side by side on a
// private X server with a sound server, and prints a table of figures.
// Usage: bench [runs] [timed races] [pulseaudio|pipewire]
#include "Desktop.h"
#include "Probe.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace {

using Figures = QMap<QByteArray, double>;

Figures runHarness(const e2e::Desktop& desktop, const QString& program, const QStringList& args,
                   int timeoutMs, long long* startedNs = nullptr)
{
    QProcess p;
    QProcessEnvironment env = desktop.env();
    QStringList pids;
    for (qint64 pid : desktop.soundServerPids())
        pids << QString::number(pid);
    env.insert("CANTRELLO_BENCH_SERVER_PIDS", pids.join(','));
    p.setProcessEnvironment(env);
    const long long started = probe::monotonicNs();
    p.start(program, args);
    p.waitForFinished(timeoutMs);
    if (startedNs)
        *startedNs = started;
    Figures f;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const auto parts = line.trimmed().split(' ');
        if (parts.size() == 2)
            f[parts[0]] = parts[1].toDouble();
    }
    return f;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void row(const char* what, double game, double floor, const char* unit, const char* goal)
{
    if (floor > 0)
        std::printf("| %-44s | %10.1f %-3s | %10.1f %-3s | %6.2f | %-22s |\n", what, game, unit,
                    floor, unit, game / floor, goal);
    else
        std::printf("| %-44s | %10.1f %-3s | %14s | %6s | %-22s |\n", what, game, unit, "", "",
                    goal);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    const int timedRaces = argc > 2 ? std::atoi(argv[2]) : 200;
    const bool pipewire = argc > 3 && QByteArray(argv[3]) == "pipewire";
    const QString dir = QCoreApplication::applicationDirPath();
    const QString game = dir + "/bench_harness";
    const QString floor = dir + "/bench_floor";
    const QString cueFloor = dir + "/bench_floor_cue";

    e2e::Desktop desktop;
    QString why;
    if (!desktop.start(&why, pipewire ? e2e::SoundServer::PipeWire : e2e::SoundServer::PulseAudio)) {
        std::fprintf(stderr, "no desktop: %s\n", qPrintable(why));
        return 1;
    }

    struct Startup {
        std::vector<double> paint, main, hwm;
        void add(const Figures& f, long long started)
        {
            if (!f.contains("firstpaint_ns"))
                return;
            paint.push_back((f["firstpaint_ns"] - started) / 1e6);
            main.push_back((f["main_ns"] - started) / 1e6);
            hwm.push_back(f["hwm_kb"] / 1024);
        }
    } gameStart, floorStart, cueStart;
    // alternating rounds, so that a slow spell of the machine hits all three
    for (int i = 0; i < runs; ++i) {
        long long started = 0;
        Figures g = runHarness(desktop, game, {"paint"}, 20000, &started);
        gameStart.add(g, started);
        Figures f = runHarness(desktop, floor, {"paint"}, 20000, &started);
        floorStart.add(f, started);
        Figures c = runHarness(desktop, cueFloor, {"paint"}, 20000, &started);
        cueStart.add(c, started);
    }
    const Figures memory = runHarness(desktop, game, {"memory"}, 120000);
    const Figures gameIdle = runHarness(desktop, game, {"idle"}, 30000);
    const Figures floorIdle = runHarness(desktop, cueFloor, {"idle"}, 30000);
    const Figures race = runHarness(desktop, game, {"race"}, 30000);

    std::printf("\nCantrello benchmark: medians of %d alternating runs on a virtual X server "
                "with a %s server; floors: an empty Qt main window of the same size, "
                "and that window playing New.wav through libcanberra after its first frame\n\n",
                runs, pipewire ? "PipeWire" : "PulseAudio");
    std::printf("| %-44s | %14s | %14s | %6s | %-22s |\n", "measure", "game", "floor", "ratio",
                "goal");
    std::printf("|%s|%s|%s|%s|%s|\n", QByteArray(46, '-').constData(),
                QByteArray(16, '-').constData(), QByteArray(16, '-').constData(),
                QByteArray(8, '-').constData(), QByteArray(24, '-').constData());
    row("start to first painted frame (empty floor)", median(gameStart.paint),
        median(floorStart.paint), "ms", "<= 1.10 x floor");
    row("start to first painted frame (cue floor)", median(gameStart.paint),
        median(cueStart.paint), "ms", "");
    row("  of which: start to main() (loading libraries)", median(gameStart.main),
        median(floorStart.main), "ms", "");
    row("peak resident memory, cue handed over (cue floor)", median(gameStart.hwm),
        median(cueStart.hwm), "MiB", "<= 1.05 x floor");
    row("peak resident memory, cue handed over (empty floor)", median(gameStart.hwm),
        median(floorStart.hwm), "MiB", "");
    row("resident memory after 10 races", memory["rss_kb_10"] / 1024, 0, "MiB", "");
    row("resident memory after 100 races", memory["rss_kb_100"] / 1024, 0, "MiB",
        "no growth from 10");
    row("peak resident memory after 100 races", memory["hwm_kb_100"] / 1024, 0, "MiB", "");
    row("CPU while idle for 10 s (% of a core)", gameIdle["idle_cpu_ms"] / 100,
        floorIdle["idle_cpu_ms"] / 100, "%", "< 0.5 %");
    row("process wake-ups while idle for 10 s", gameIdle["idle_wakeups"], floorIdle["idle_wakeups"],
        "", "0");
    row("sound server wake-ups meanwhile", gameIdle["idle_server_wakeups"],
        floorIdle["idle_server_wakeups"], "", "0");
    row("sink suspended at the end (1 = yes)", gameIdle["idle_sink_suspended"],
        floorIdle["idle_sink_suspended"], "", "1");
    row("timer events while idle for 10 s", gameIdle["idle_timer_events"],
        floorIdle["idle_timer_events"], "", "0");
    row("CPU during one race (% of a core)",
        race["race_wall_ms"] > 0 ? 100 * race["race_cpu_ms"] / race["race_wall_ms"] : 0, 0, "%",
        "< 2 %");
    std::fflush(stdout);
    if (timedRaces > 0) {
        // keep the other core busy while the races run
        QProcess busy;
        busy.start("sh", {"-c", "while :; do :; done"});
        busy.waitForStarted();
        const Figures timing =
            runHarness(desktop, game, {"timing", QString::number(timedRaces)}, timedRaces * 8000);
        busy.kill();
        busy.waitForFinished();
        std::printf("\nRace timing over %d races with the other core busy: arrival order equal to "
                    "the place boxes in %d\n\n",
                    int(timing["races"]), int(timing["in_order"]));
        std::printf("| place | ideal finish | mean deviation | std. dev. | min | max |\n");
        std::printf("|---|---|---|---|---|---|\n");
        for (int p = 1; p <= 3; ++p) {
            const QByteArray k = "place" + QByteArray::number(p);
            std::printf("| %d | %d ms | %+.1f ms | %.1f ms | %+.1f ms | %+.1f ms |\n", p,
                        int(timing[k + "_ideal_ms"]), timing[k + "_mean_ms"], timing[k + "_sd_ms"],
                        timing[k + "_min_ms"], timing[k + "_max_ms"]);
        }
    }
    desktop.stop();
    return 0;
}
