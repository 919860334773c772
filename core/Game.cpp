// SPDX-License-Identifier: GPL-3.0-or-later
#include "Game.h"

#include <algorithm>

namespace cantrello {

Game::Game(std::unique_ptr<RandomSource> random) : random_(std::move(random)), listener_(&silent_)
{
}

void Game::play(Cue cue)
{
    if (soundOn_)
        listener_->cuePlayed(cue);
}

void Game::showBankroll()
{
    shownMoney_ = money_;
    listener_->bankrollShown(shownMoney_);
}

void Game::resetBankroll()
{
    money_ = rules::startMoney;
    showBankroll();
    play(Cue::NewGame);
}

void Game::open()
{
    play(Cue::NewGame);
    money_ = rules::startMoney;
    showBankroll();
    for (int n = 0; n < horseCount; ++n) {
        Lane& lane = lanes_[n];
        lane.running = false;
        lane.strides = 0;
        lane.place = 0;
        listener_->laneMoved(n);
    }
    bet_ = 0;
}

void Game::newGame() { resetBankroll(); }

void Game::selectBet(int bet)
{
    if (bet >= 0 && bet < betCount)
        bet_ = bet;
}

void Game::startRace(Millis now)
{
    for (Lane& lane : lanes_) {
        lane.placeShown = false;
        lane.strides = 0;
    }
    play(Cue::RaceStart);
    places_ = drawPlaces(*random_);
    money_ = addMoney(money_, -rules::racePrice);
    for (int n = 0; n < horseCount; ++n) {
        const Place place = places_[n];
        Lane& lane = lanes_[n];
        lane.intervalMs = rules::laneIntervalMs[place];
        lane.place = place;
        lane.running = true;
        lane.nextStride = now + lane.intervalMs; // a fresh count for every lane
        if (betOrders[bet_][n] == place)
            money_ = addMoney(money_, rules::placePayout[place]);
    }
    listener_->raceStarted();
}

bool Game::racing() const
{
    return std::any_of(lanes_.begin(), lanes_.end(), [](const Lane& l) { return l.running; });
}

int Game::laneDueNext() const
{
    int next = -1;
    for (int n = 0; n < horseCount; ++n)
        if (lanes_[n].running && (next < 0 || lanes_[n].nextStride < lanes_[next].nextStride))
            next = n;
    return next;
}

std::optional<Millis> Game::nextStepDue() const
{
    const int n = laneDueNext();
    if (n < 0)
        return std::nullopt;
    return lanes_[n].nextStride;
}

void Game::advanceTo(Millis now, int finishLine)
{
    // One stride at a time, each due time read afresh: a listener may start
    // a new race in between, which re-arms every lane.
    for (int n = laneDueNext(); n >= 0 && lanes_[n].nextStride <= now; n = laneDueNext()) {
        Lane& lane = lanes_[n];
        // A lane's clock is a timer that never queues: late by less than an
        // interval, it keeps its beat; later than that (the game was stalled),
        // the strides that fell due meanwhile are one stride, and the next
        // comes an interval after it. A stalled game never jumps its horses
        // ahead, and they arrive as late as the stall.
        lane.nextStride += lane.intervalMs;
        if (lane.nextStride <= now)
            lane.nextStride = now + lane.intervalMs;
        stride(n, finishLine);
    }
}

void Game::stride(int n, int finishLine)
{
    Lane& lane = lanes_[n];
    // phases run 1, 2, 3, 0, 1, ... while a horse runs
    lane.frame = (lane.frame + 1) % gallopPhases;
    ++lane.strides;
    if (lane.strides < finishLine) {
        listener_->laneMoved(n);
        return;
    }
    lane.running = false;
    lane.frame = 0;
    lane.strides = 0;
    lane.placeShown = true;
    listener_->laneMoved(n);
    listener_->laneFinished(n);
    if (racing())
        return; // only the lane that stops last settles the game
    showBankroll();
    listener_->raceFinished();
    if (money_ >= rules::goalMoney) {
        play(Cue::GameWon);
        listener_->gameOver(Outcome::Won);
    } else if (money_ <= 0) {
        play(Cue::GameLost);
        listener_->gameOver(Outcome::Lost);
    }
}

void Game::gameOverDismissed() { resetBankroll(); }

} // namespace cantrello
