// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the game share: a listener that writes down every event in
// order, a random source that draws the order a test asks for, and a game
// driven through its own race clock on a simulated time.
#pragma once

#include "Game.h"

#include <QMetaType>
#include <QStringList>
#include <QTest>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(cantrello::Places)

namespace cantrello {
// What the tests may do to a game that the game offers no one else.
struct GameSeam {
    // a game at a bankroll a test needs, as if races had brought it there
    static void setMoney(Game& game, Money money) { game.money_ = money; }
    // the bankroll the display was last told, which lags during a race
    static Money shownMoney(const Game& game) { return game.shownMoney_; }
};
} // namespace cantrello

namespace QTest {
template <> inline char* toString(const cantrello::Places& p)
{
    return qstrdup(QByteArray::number(p[0]) + QByteArray::number(p[1]) + QByteArray::number(p[2]));
}
} // namespace QTest

namespace support {

using namespace cantrello;

// The strides to the finish on a field as wide as the window is designed:
// 609 pixels, 9135 twips, reached by the 23rd stride of 400.
inline constexpr int designFinishLine = 23;

// The bet panel as the player reads it, written apart from the game's own
// table: bet k names these places for horses 1, 2 and 3.
inline constexpr std::array<Places, 6> panel{
    {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}}};

// What a race pays back on a bet: $50 for naming the winner's place, $20 for
// the second's, $10 for the third's, in $10 units.
int payout(int bet, const Places& order);

struct Event {
    enum Kind { Cue, RaceStarted, Moved, Finished, Bankroll, RaceFinished, GameOver, kindCount };
    Kind kind;
    int value; // the cue, lane, bankroll or outcome
};

// Writes down every event the game reports, in order.
class Recorder : public GameListener {
public:
    void cuePlayed(cantrello::Cue cue) override { add(Event::Cue, int(cue)); }
    void raceStarted() override { add(Event::RaceStarted, 0); }
    void laneMoved(int lane) override { add(Event::Moved, lane); }
    void laneFinished(int lane) override { add(Event::Finished, lane); }
    void bankrollShown(Money money) override { add(Event::Bankroll, money); }
    void raceFinished() override { add(Event::RaceFinished, 0); }
    void gameOver(Outcome outcome) override { add(Event::GameOver, int(outcome)); }

    const std::vector<Event>& events() const { return events_; }
    std::size_t mark() const { return events_.size(); }
    int tally(Event::Kind kind) const { return tally_[kind]; }
    void clear();

    // Readable: "cue NewGame", "race started", "lane 0 moved",
    // "lane 2 finished", "bankroll 20", "race finished", "game won", "game lost".
    QStringList log(std::size_t from = 0) const;
    // The same without the lane moves, which a race has by the dozen.
    QStringList outline(std::size_t from = 0) const;

private:
    void add(Event::Kind kind, int value);
    std::vector<Event> events_;
    std::array<int, Event::kindCount> tally_{};
};

// Hands out the values it was given, over and over, and counts reseeds.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values = {0.5}) : values(std::move(values)) {}
    void reseedFromClock() override { ++reseeds; }
    double next() override { return values[at++ % values.size()]; }
    // Every draw from now on gives this order (place of horse 1, 2, 3).
    void drawNext(const Places& order);

    std::vector<double> values;
    std::size_t at = 0;
    int reseeds = 0;
};

// A game wired to a recorder, opened as the window opens it, and driven on a
// simulated time as the window drives it on the real one. The random source
// is scripted unless the test brings its own.
struct Rig {
    explicit Rig(std::unique_ptr<RandomSource> source = nullptr);
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    // Start a race that draws `order`, now.
    void start(const Places& order);
    // Moves the time on to the next stride due and lets the game take it
    // (with any other due at the same moment); false when no lane runs.
    bool step();
    // Steps until no lane runs.
    void run();
    // Lets the game take every stride due up to and including `time`, each
    // on time, and stands there.
    void runUntil(Millis time);

    ScriptedRandom* random = nullptr; // owned by the game; null with a source of the test's
    Recorder events;
    Game game;
    Millis now = 0;
    int finishLine = designFinishLine; // as the view would measure it

private:
    std::unique_ptr<RandomSource> scripted();
};

} // namespace support
