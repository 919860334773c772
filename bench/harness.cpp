// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own window, with its own cues, instrumented. Modes:
//   paint         peak memory a second after the first paint, then quit
//   memory [N]    then races stepped through the game: memory after 10 and
//                 100 races, and after every further 100 up to N
//   idle          from 5 s after the first paint, 10 s with nothing to do: CPU
//                 time, wake-ups, timer events; the sound server's wake-ups
//   race          then one race on the real race timer: CPU time
//   timing N      then N races on the real race timer: arrival order and finish
//                 times per place
#include "FirstFrame.h"
#include "Launch.h"
#include "MainWindow.h"
#include "Probe.h"
#include "RaceField.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using cantrello::MainWindow;
namespace rules = cantrello::rules;

namespace {

// Closes end-of-game messages, so that a long run goes on by itself.
void dismissMessages(QObject* owner)
{
    auto* poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Ok)->click();
    });
    poll->start(20);
}

// Races run straight through the game's race clock, painting between
// strides. The window's race timer may take a stride too meanwhile; a race is
// a race either way.
void steppedRaces(MainWindow& w, int count)
{
    cantrello::Game& game = w.game();
    for (int r = 0; r < count; ++r) {
        w.startButton()->click();
        while (const auto due = game.nextStepDue()) {
            game.advanceTo(*due, w.field()->finishLine());
            QApplication::processEvents();
        }
    }
}

// When each place box shows, in nanoseconds since the clock started.
class Finishes : public QObject {
public:
    explicit Finishes(const MainWindow& w)
    {
        for (int n = 0; n < cantrello::horseCount; ++n) {
            boxes_[n] = w.placeBox(n);
            boxes_[n]->installEventFilter(this);
        }
    }
    void restart()
    {
        lanes.clear();
        clock_.start();
    }
    std::vector<std::pair<int, qint64>> lanes; // lane, when, in arrival order

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            for (int n = 0; n < cantrello::horseCount; ++n)
                if (watched == boxes_[n])
                    lanes.push_back({n, clock_.nsecsElapsed()});
        return false;
    }

private:
    std::array<QLineEdit*, cantrello::horseCount> boxes_{};
    QElapsedTimer clock_;
};

void reportTiming(const MainWindow& w, const std::array<std::vector<double>, 3>& deviations,
                  int races, int ordered)
{
    probe::report("races", races);
    probe::report("in_order", ordered);
    const int steps = w.field()->finishLine();
    for (int p = 0; p < 3; ++p) {
        const auto& d = deviations[p];
        double mean = 0, sq = 0, lo = 1e9, hi = -1e9;
        for (double v : d) {
            mean += v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        mean /= double(d.size());
        for (double v : d)
            sq += (v - mean) * (v - mean);
        const QByteArray key = "place" + QByteArray::number(p + 1);
        probe::report(key + "_ideal_ms", steps * rules::laneIntervalMs[p + 1]);
        probe::report(key + "_mean_ms", mean);
        probe::report(key + "_sd_ms", std::sqrt(sq / double(d.size())));
        probe::report(key + "_min_ms", lo);
        probe::report(key + "_max_ms", hi);
    }
}

// Runs `count` races on the real race timer, one after the other, then quits.
void timedRaces(MainWindow& w, int count)
{
    struct Run {
        Finishes finishes;
        std::array<std::vector<double>, 3> deviations; // by place
        int ordered = 0;
        int done = 0;
        explicit Run(const MainWindow& w) : finishes(w) {}
    };
    auto run = std::make_shared<Run>(w);
    const int steps = w.field()->finishLine();
    auto next = std::make_shared<std::function<void()>>();
    *next = [&w, count, run, steps, next] {
        if (!run->finishes.lanes.empty()) {
            // arrival order against the places the boxes show
            bool inOrder = true;
            for (std::size_t i = 0; i < run->finishes.lanes.size(); ++i) {
                const auto [lane, when] = run->finishes.lanes[i];
                const int place = w.placeBox(lane)->text().toInt();
                inOrder = inOrder && place == int(i) + 1;
                const double ideal = steps * rules::laneIntervalMs[place];
                run->deviations[place - 1].push_back(double(when) / 1e6 - ideal);
            }
            run->ordered += inOrder;
            ++run->done;
        }
        if (run->done == count) {
            reportTiming(w, run->deviations, run->done, run->ordered);
            QApplication::quit();
            return;
        }
        run->finishes.restart();
        w.startButton()->click();
        auto* wait = new QTimer(&w);
        QObject::connect(wait, &QTimer::timeout, &w, [&w, wait, next] {
            if (w.game().racing())
                return;
            wait->deleteLater();
            QTimer::singleShot(100, &w, *next);
        });
        wait->start(50);
    };
    (*next)();
}

} // namespace

int main(int argc, char** argv)
{
    probe::report("main_ns", double(probe::monotonicNs()));
    const QByteArray mode = argc > 1 ? argv[1] : "paint";
    const int count = argc > 2 ? std::atoi(argv[2]) : 200;

    const double beforeLoad = double(probe::monotonicNs());
    cantrello::Launch game(argv[0]); // the game as it ships, cues and all
    QApplication& app = *qApp;
    MainWindow& window = game.window();
    probe::report("load_ms", (double(probe::monotonicNs()) - beforeLoad) / 1e6);
    if (mode == "memory" || mode == "timing")
        dismissMessages(&window);
    new cantrello::FirstFrame(window.field(), [&] {
        probe::report("firstpaint_ns", double(probe::monotonicNs()));
        if (mode == "paint" || mode == "idle") {
            probe::afterCue(app, mode);
        } else if (mode == "memory") {
            steppedRaces(window, 10);
            probe::report("hwm_kb_10", double(probe::statusKb("VmHWM")));
            probe::report("rss_kb_10", double(probe::statusKb("VmRSS")));
            steppedRaces(window, 90);
            probe::report("hwm_kb_100", double(probe::statusKb("VmHWM")));
            probe::report("rss_kb_100", double(probe::statusKb("VmRSS")));
            for (int block = 2; block <= count / 100; ++block) { // longer runs, if asked
                steppedRaces(window, 100);
                probe::report(QByteArray("rss_kb_") + QByteArray::number(block * 100),
                              double(probe::statusKb("VmRSS")));
            }
            QApplication::quit();
        } else if (mode == "race") {
            QTimer::singleShot(1500, &app, [&] {
                const double cpu = probe::cpuMs();
                auto wall = std::make_shared<QElapsedTimer>();
                wall->start();
                window.startButton()->click();
                auto* wait = new QTimer(&app);
                QObject::connect(wait, &QTimer::timeout, &app, [&window, cpu, wall] {
                    if (window.game().racing())
                        return;
                    probe::report("race_cpu_ms", probe::cpuMs() - cpu);
                    probe::report("race_wall_ms", double(wall->elapsed()));
                    QApplication::quit();
                });
                wait->start(100);
            });
        } else if (mode == "timing") {
            timedRaces(window, count);
        }
    });
    return game.run();
}
