// SPDX-License-Identifier: GPL-3.0-or-later
// The game: the bankroll, the bet, the sound switch, the drawn places and the
// three lanes. It is driven by a few operations (the window's buttons, menus
// and lane timers), reports what happened to one listener, never blocks and
// shows nothing.
#pragma once

#include "Cue.h"
#include "Draw.h"
#include "Gauge.h"
#include "Money.h"
#include "Rules.h"
#include "Twips.h"

#include <array>
#include <memory>

namespace cantrello {

enum class Outcome { Won, Lost };

struct Lane {
    Twips left = 0;
    Twips top = 0;
    int frame = 0;      // animation frame 0..3, kept from race to race
    int intervalMs = 0; // time between ticks while running
    bool running = false;
    Place place = 0;          // what the place box says; 0 before the first race
    bool placeShown = false;  // the place box shows once its horse is home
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
    // Charge, draw, pay at once, and set the three lanes running. Works at any
    // bankroll and during a race, which it restarts from the start line.
    void startRace();
    // One step of a lane, finishing it when its horse reaches the field's
    // live width. The lane that stops last shows the bankroll and ends the game.
    void tick(int lane, Twips fieldWidth);
    void setSoundOn(bool on) { soundOn_ = on; }
    // The won or lost message was closed: $200 again and the new-game cue.
    void gameOverDismissed();

    Money money() const { return money_; }
    Money shownMoney() const { return shownMoney_; }
    Gauge gauge() const { return gaugeFor(shownMoney_); }
    int bet() const { return bet_; }
    bool soundOn() const { return soundOn_; }
    const Places& places() const { return places_; }
    const Lane& lane(int n) const { return lanes_[n]; }
    bool racing() const;

    // For tests and tools that need a particular bankroll.
    void setMoney(Money money) { money_ = money; }

private:
    void play(Cue cue);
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
