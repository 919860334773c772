// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the field with its lanes, the bet and money panels, the
// Start button and the menus. It draws the game, forwards the player's input
// to it, drives its race clock with one timer, and shows the end-of-game
// message.
#pragma once

#include "Cue.h"
#include "Game.h"
#include "Layout.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QMessageBox;
class QPushButton;

namespace cantrello {

class Announcer;
class BetPanel;
class MoneyPanel;
class RaceField;
class RulesDialog;

class MainWindow final : public QMainWindow, private GameListener {
    Q_OBJECT
public:
    struct Services {
        std::function<void(Cue)> playCue;     // asynchronous; empty: silent
        std::unique_ptr<RandomSource> random; // empty: the clock-seeded draw
    };

    explicit MainWindow(Services services = {});
    ~MainWindow() override;

    const Game& game() const { return game_; }
    Game& game() { return game_; }
    RaceField* field() const { return field_; }
    QPushButton* startButton() const { return start_; }
    BetPanel* betPanel() const { return bets_; }
    MoneyPanel* moneyPanel() const { return money_; }
    QLineEdit* placeBox(int lane) const { return placeBoxes_[lane]; }
    QAction* newGameAction() const { return newGame_; }
    QAction* soundAction() const { return sound_; }
    QAction* rulesAction() const { return rules_; }
    Announcer* announcer() const { return announcer_; }

    static QString wonMessage();
    static QString lostMessage();

public slots:
    void showRules();

private:
    // the desktop's scale, held to what fits the screen
    static layout::Scale fittingScale();
    void buildField();
    void buildMenus();
    void describeForScreenReaders();
    void syncPlaceBox(int lane);
    void announceNewGame();
    Millis raceClockNow() const { return raceClock_.elapsed(); }
    // Arms the race timer for the game's next stride, or stops it.
    void scheduleNextStride();

    // GameListener
    void cuePlayed(Cue cue) override;
    void raceStarted() override;
    void laneMoved(int lane) override;
    void laneFinished(int lane) override;
    void bankrollShown(Money money) override;
    void raceFinished() override;
    void gameOver(Outcome outcome) override;

    std::function<void(Cue)> playCue_;
    Game game_;
    layout::Scale scale_; // the desktop's, as the window opened
    RaceField* field_ = nullptr;
    QPushButton* start_ = nullptr;
    std::array<QLineEdit*, horseCount> placeBoxes_{};
    BetPanel* bets_ = nullptr;
    MoneyPanel* money_ = nullptr;
    Announcer* announcer_ = nullptr;
    QElapsedTimer raceClock_; // the game's time: monotonic, from the window's opening
    QTimer raceTimer_;        // fires when the next stride is due
    QAction* newGame_ = nullptr;
    QAction* sound_ = nullptr;
    QAction* exit_ = nullptr;
    QAction* rules_ = nullptr;
    RulesDialog* rulesDialog_ = nullptr;
    QMessageBox* gameOver_ = nullptr;
};

} // namespace cantrello
