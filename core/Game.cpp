// SPDX-License-Identifier: GPL-3.0-or-later
#include "Game.h"

#include <algorithm>

namespace cantrello {

Game::Game(std::unique_ptr<RandomSource> random) : random_(std::move(random)), listener_(&silent_)
{
    for (int n = 0; n < horseCount; ++n)
        lanes_[n].top = laneTop[n];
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
        lane.left = 0;
        lane.top = laneTop[n] - (n == 0 ? firstHorseWaitingRaise : 0);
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

void Game::startRace()
{
    for (int n = 0; n < horseCount; ++n) {
        lanes_[n].placeShown = false;
        lanes_[n].left = 0;
        lanes_[n].top = laneTop[n];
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
        if (betOrders[bet_][n] == place)
            money_ = addMoney(money_, rules::placePayout[place]);
    }
    listener_->raceStarted();
}

bool Game::racing() const
{
    return std::any_of(lanes_.begin(), lanes_.end(), [](const Lane& l) { return l.running; });
}

void Game::tick(int n, Twips fieldWidth)
{
    if (n < 0 || n >= horseCount || !lanes_[n].running)
        return;
    Lane& lane = lanes_[n];
    // frames run 1, 2, 3, 0, 1, ... while a horse runs
    lane.frame = (lane.frame + 1) % rules::frameCount;
    lane.left += rules::stride;
    if (lane.left < fieldWidth) {
        listener_->laneMoved(n);
        return;
    }
    lane.running = false;
    lane.frame = 0;
    lane.left = 0;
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
