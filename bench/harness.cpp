// The game's own window, instrumented. Modes:
//   paint         quit at the first paint
//   memory        then 100 races through the game's handlers, peak memory at 10 and 100
//   idle          then 10 s with nothing to do: CPU time and wake-ups
//   race          then one real race on the real timers: CPU time
//   timing N      then N real races: arrival order and finish times per lane
#include "Probe.h"
#include "frmHorse.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>

#include <cmath>
#include <vector>

using cantrello::frmHorse;

namespace {

// Dismisses end-of-game messages so that a long run can go on by itself.
void dismissMessages(QObject* owner)
{
    auto* poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Ok)->click();
    });
    poll->start(20);
}

// Races stepped straight through the lane handlers, painting between ticks.
void steppedRaces(frmHorse& f, int count)
{
    for (auto* t : f.Timer)
        t->blockSignals(true);
    for (int r = 0; r < count; ++r) {
        f.game().Command1_Click();
        while (f.racing()) {
            for (int n = 0; n < 3; ++n) {
                if (!f.Timer[n]->isTicking())
                    continue;
                f.game().laneTick(n);
            }
            QApplication::processEvents();
        }
    }
    for (auto* t : f.Timer)
        t->blockSignals(false);
}

struct LaneStats {
    std::vector<double> deviationMs; // finish time minus 23 intervals
};

void timedRaces(frmHorse& f, int count, QApplication& app)
{
    auto stats = std::make_shared<std::array<LaneStats, 3>>(); // by place
    auto finishes = std::make_shared<std::vector<std::pair<int, qint64>>>();
    auto clock = std::make_shared<QElapsedTimer>();
    auto ordered = std::make_shared<int>(0);
    auto done = std::make_shared<int>(0);
    for (int n = 0; n < 3; ++n) {
        QObject::connect(f.Timer[n], &vb::Timer::tick, &f, [&f, n, finishes, clock] {
            if (!f.Timer[n]->isTicking()) // the game's handler has just stopped this lane
                finishes->push_back({n, clock->nsecsElapsed()});
        });
    }
    auto next = std::make_shared<std::function<void()>>();
    *next = [&f, &app, count, stats, finishes, clock, ordered, done, next] {
        if (!finishes->empty()) {
            // arrival order against the places the boxes show
            bool inOrder = true;
            for (std::size_t i = 0; i < finishes->size(); ++i) {
                const int lane = (*finishes)[i].first;
                const int place = f.Text[lane]->text().toInt();
                inOrder = inOrder && place == int(i) + 1;
                const double ideal = 23.0 * cantrello::rules::LaneInterval[place];
                (*stats)[place - 1].deviationMs.push_back((*finishes)[i].second / 1e6 - ideal);
            }
            *ordered += inOrder;
            ++*done;
        }
        if (*done == count) {
            probe::report("races", count);
            probe::report("in_order", *ordered);
            for (int p = 0; p < 3; ++p) {
                const auto& d = (*stats)[p].deviationMs;
                double mean = 0, sq = 0, lo = 1e9, hi = -1e9;
                for (double v : d) {
                    mean += v;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
                mean /= d.size();
                for (double v : d)
                    sq += (v - mean) * (v - mean);
                const QByteArray key = "place" + QByteArray::number(p + 1);
                probe::report(key + "_mean_ms", mean);
                probe::report(key + "_sd_ms", std::sqrt(sq / d.size()));
                probe::report(key + "_min_ms", lo);
                probe::report(key + "_max_ms", hi);
            }
            app.quit();
            return;
        }
        finishes->clear();
        clock->start();
        f.Command1->click();
        auto wait = new QTimer(&f);
        QObject::connect(wait, &QTimer::timeout, [&f, wait, next] {
            if (f.racing())
                return;
            wait->deleteLater();
            QTimer::singleShot(100, &f, *next);
        });
        wait->start(50);
    };
    (*next)();
}

} // namespace

int main(int argc, char** argv)
{
    probe::report("main_ns", double(probe::monotonicNs()));
    int noArguments = 1;
    QApplication app(noArguments, argv);
    QApplication::setApplicationName("Cantrello");
    const QByteArray mode = argc > 1 ? argv[1] : "paint";
    const int count = argc > 2 ? std::atoi(argv[2]) : 200;

    const double beforeLoad = double(probe::monotonicNs());
    frmHorse form;
    probe::report("load_ms", (double(probe::monotonicNs()) - beforeLoad) / 1e6);
    if (mode == "memory" || mode == "timing")
        dismissMessages(&form);
    probe::FirstPaint first(form.client(), [&] {
        probe::report("firstpaint_ns", double(probe::monotonicNs()));
        probe::report("hwm_kb", double(probe::statusKb("VmHWM")));
        if (mode == "memory") {
            steppedRaces(form, 10);
            probe::report("hwm_kb_10", double(probe::statusKb("VmHWM")));
            probe::report("rss_kb_10", double(probe::statusKb("VmRSS")));
            steppedRaces(form, 90);
            probe::report("hwm_kb_100", double(probe::statusKb("VmHWM")));
            probe::report("rss_kb_100", double(probe::statusKb("VmRSS")));
            for (int block = 2; block <= count / 100; ++block) { // longer runs, if asked
                steppedRaces(form, 100);
                probe::report(QByteArray("rss_kb_") + QByteArray::number(block * 100),
                              double(probe::statusKb("VmRSS")));
            }
            app.quit();
        } else if (mode == "idle") {
            QTimer::singleShot(1500, &app, [&] { // let the start-up cue finish first
                const double cpu = probe::cpuMs();
                const long woken = probe::wakeups();
                auto ticks = std::make_shared<int>(0);
                for (auto* t : form.Timer)
                    QObject::connect(t, &vb::Timer::tick, &app, [ticks] { ++*ticks; });
                QTimer::singleShot(10000, &app, [&, cpu, woken, ticks] {
                    probe::report("idle_cpu_ms", probe::cpuMs() - cpu);
                    probe::report("idle_wakeups", double(probe::wakeups() - woken));
                    probe::report("idle_lane_ticks", *ticks);
                    app.quit();
                });
            });
        } else if (mode == "race") {
            QTimer::singleShot(1500, &app, [&] {
                const double cpu = probe::cpuMs();
                auto wall = std::make_shared<QElapsedTimer>();
                wall->start();
                form.Command1->click();
                auto wait = new QTimer(&app);
                QObject::connect(wait, &QTimer::timeout, [&, cpu, wall] {
                    if (form.racing())
                        return;
                    probe::report("race_cpu_ms", probe::cpuMs() - cpu);
                    probe::report("race_wall_ms", double(wall->elapsed()));
                    app.quit();
                });
                wait->start(100);
            });
        } else if (mode == "timing") {
            timedRaces(form, count, app);
        } else {
            app.quit();
        }
    });
    form.show();
    return app.exec();
}
