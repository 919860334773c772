// SPDX-License-Identifier: GPL-3.0-or-later
// Driving the real main window under the offscreen platform: a draw the test
// chooses, every cue written down, the race clock run ahead by hand, and the
// one way the window tests wait for a dialog.
#pragma once

#include "BetPanel.h"
#include "GameFixtures.h"
#include "MainWindow.h"
#include "MoneyPanel.h"
#include "RaceField.h"
#include "RulesDialog.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtMath>

#include <functional>
#include <memory>
#include <vector>

namespace cantrello {
// The gauge the money panel draws, which it shows only as pictures.
struct MoneyPanelSeam {
    static const Gauge& gauge(const MoneyPanel& panel) { return panel.gauge_; }
};
} // namespace cantrello

namespace harness {

using namespace cantrello;

// The game's draw, scripted to give the order a test names (drawNext).
using ChosenDraw = support::ScriptedRandom;

// A control of the window by the name the tests give it: "field", "start",
// "place N", "bets", "bet N", "chosen bet", "money", "figure".
inline QWidget* control(const MainWindow& w, const QString& name)
{
    if (name == "field")
        return w.field();
    if (name == "start")
        return w.startButton();
    if (name.startsWith("place "))
        return w.placeBox(name.mid(6).toInt() - 1);
    if (name == "bets")
        return w.betPanel();
    if (name == "chosen bet")
        return w.betPanel()->button(w.betPanel()->selected());
    if (name.startsWith("bet "))
        return w.betPanel()->button(name.mid(4).toInt() - 1);
    if (name == "money")
        return w.moneyPanel();
    if (name == "figure")
        return w.moneyPanel()->figure();
    return nullptr;
}

// The least room between the rules' last line and the top of OK, in logical
// pixels at every size: the next longer wording still ends above OK.
inline constexpr int roomAboveOk = 6;

// Where the last line of the rules ends, in the dialog's coordinates.
inline int bottomOfLastLine(const RulesDialog& rules)
{
    const QTextEdit* text = rules.text();
    const QTextBlock last = text->document()->lastBlock();
    const QTextLayout* lines = last.layout();
    const QRectF line = lines->lineAt(lines->lineCount() - 1).rect();
    const QRectF block = text->document()->documentLayout()->blockBoundingRect(last);
    const QPoint inViewport(0, qCeil(block.top() + line.bottom()) -
                                   text->verticalScrollBar()->value());
    return text->viewport()->mapTo(&rules, inViewport).y();
}

// Waits until a modal window of type T is on top and active, and returns it;
// null if none came. Dialogs are shown without a nested event loop, so the
// test goes on with the dialog open and closes it itself.
template <class T = QWidget> T* waitForModal(int timeoutMs = 5000)
{
    // not QTest::qWaitForWindowActive: a window counts as active there as
    // soon as the one it stands over is
    T* modal = nullptr;
    const bool up = QTest::qWaitFor(
        [&] {
            modal = qobject_cast<T*>(QApplication::activeModalWidget());
            return modal && QApplication::activeWindow() == modal;
        },
        timeoutMs);
    return up ? modal : nullptr;
}

// The real window with its cues written down (or sent where the test says)
// and the draw chosen by the test.
struct Window {
    enum Shown { Show, Hide };

    explicit Window(Shown shown = Show, std::function<void(Cue)> playCue = {})
    {
        auto draw = std::make_unique<ChosenDraw>();
        this->draw = draw.get();
        MainWindow::Services services;
        services.playCue = playCue ? std::move(playCue)
                                   : std::function<void(Cue)>([this](Cue c) { cues.push_back(c); });
        services.random = std::move(draw);
        window = std::make_unique<MainWindow>(std::move(services));
        if (shown == Show) {
            window->show();
            QVERIFY(activate());
        }
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    MainWindow* operator->() const { return window.get(); }
    Game& game() const { return window->game(); }

    // Makes the window the active one, as a window manager would once a
    // dialog over it closes; offscreen, nobody else does.
    bool activate() const
    {
        window->activateWindow();
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); });
    }

    // Runs the game's race clock ahead, stride by stride, as the window's
    // timer would, while `going` says so. Nothing else runs meanwhile, so
    // the window's race timer never gets a turn.
    template <class Going> void stepWhile(Going going) const
    {
        while (going())
            game().advanceTo(*game().nextStepDue(), window->field()->finishLine());
    }
    // until the lane `lane` stops, or every lane when it is -1
    void finishRace(int lane = -1) const
    {
        stepWhile([&] { return lane < 0 ? game().racing() : game().lane(lane).running; });
    }
    // One race from a bankroll of `money` ten-dollar notes, its horses home
    // in `order` (bet 1, the chosen one, names 1, 2, 3), to its end; the
    // end-of-game message it brought up, or null. 99 and {1, 2, 3} win the
    // game, 1 and {2, 3, 1} lose it.
    QMessageBox* playLastRace(int money, const Places& order) const
    {
        GameSeam::setMoney(game(), Money(money));
        draw->drawNext(order);
        window->startButton()->click();
        finishRace();
        return waitForModal<QMessageBox>();
    }

    std::vector<Cue> cues;
    ChosenDraw* draw = nullptr; // owned by the game
    std::unique_ptr<MainWindow> window;
};

} // namespace harness
