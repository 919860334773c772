// SPDX-License-Identifier: GPL-3.0-or-later
// The game: the bankroll, the bet, the sound switch, the drawn places and the
// three lanes with their race clock. It is driven by a few operations (the
// window's buttons and menus, and the time passing), reports what happened to
// one listener, never blocks and shows nothing.
#pragma once

#include "Cue.h"
#include "Draw.h"
#include "Money.h"
#include "Rules.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace cantrello {

enum class Outcome { Won, Lost };

// A time on the race clock, in milliseconds from whatever moment its driver
// chose: the window's monotonic clock, or a test's simulated one.
using Millis = std::int64_t;

// A running horse goes through the phases of its gallop, one a stride.
inline constexpr int gallopPhases = 4;

struct Lane {
    int strides = 0;    // how far the horse has come from the start line
    int frame = 0;      // its gallop's phase, 0..3, kept from race to race
    int intervalMs = 0; // time between strides while running
    bool running = false;
    Millis nextStride = 0;   // when the next stride is due, while running
    Place place = 0;         // what the place box says; 0 until the first race
    bool placeShown = false; // the place box shows once its horse is home
};

class GameListener {
public:
    virtual ~GameListener() = default;
    virtual void cuePlayed(Cue) {}
    // Place boxes hidden, horses parked, every lane armed with its interval.
    virtual void raceStarted() {}
    virtual void laneMoved(int /*lane*/) {}
    // The lane stopped, its horse is back at the start and its place shows.
    virtual void laneFinished(int /*lane*/) {}
    // The gauge and the figure now show this bankroll.
    virtual void bankrollShown(Money) {}
    // The last horse is home and the bankroll shown; a game end may follow.
    virtual void raceFinished() {}
    // Show the end-of-game message, then call Game::gameOverDismissed().
    virtual void gameOver(Outcome) {}
};

class Game {
public:
    explicit Game(std::unique_ptr<RandomSource> random = std::make_unique<ClockRandom>());

    void setListener(GameListener* listener) { listener_ = listener ? listener : &silent_; }

    // The game as the window opens: new-game cue, $200, horses waiting, bet 1.
    void open();
    // Back to $200 at any time; a race in progress runs on.
    void newGame();
    void selectBet(int bet); // 0..5
    // Charge, draw, pay at once, and set the three lanes running, each with
    // its first stride one interval after `now`. Works at any bankroll and
    // during a race, which it restarts from the start line.
    void startRace(Millis now);
    // When the next stride of a running lane is due; nothing between races.
    std::optional<Millis> nextStepDue() const;
    // Takes the strides due by `now`, at most one a lane however late `now`
    // is, in time order and the lower lane first at the same moment. A lane
    // more than an interval late is next due an interval after `now`. A lane
    // finishes once its horse has run `finishLine` strides: the view measures
    // that from the field's width as it is now, so a narrowed field ends the
    // race sooner. The lane that stops last shows the bankroll and ends the
    // game.
    void advanceTo(Millis now, int finishLine);
    void setSoundOn(bool on) { soundOn_ = on; }
    // The won or lost message was closed: $200 again and the new-game cue.
    void gameOverDismissed();

    Money money() const { return money_; }
    int bet() const { return bet_; }
    bool soundOn() const { return soundOn_; }
    const Places& places() const { return places_; }
    const Lane& lane(int n) const { return lanes_[n]; }
    bool racing() const;

private:
    // the tests' one way in: a bankroll set at will, the bankroll shown
    friend struct GameSeam;

    void play(Cue cue);
    void stride(int lane, int finishLine);
    int laneDueNext() const;
    void showBankroll();
    void resetBankroll();

    std::unique_ptr<RandomSource> random_;
    GameListener* listener_ = nullptr;
    GameListener silent_;
    Money money_ = rules::startMoney;
    Money shownMoney_ = rules::startMoney;
    int bet_ = 0;
    bool soundOn_ = true;
    Places places_{0, 0, 0};
    std::array<Lane, horseCount> lanes_{};
};

} // namespace cantrello
