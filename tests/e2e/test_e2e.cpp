// SPDX-License-Identifier: GPL-3.0-or-later
// The real game as a separate process on a virtual X server with a real sound
// server: what a person at the desktop would see and hear. The game's window
// at start-up, after a race and with its rules up (in English and German) is
// kept in screenshots/ of the artefacts, the pictures a software store shows.
#include "Desktop.h"
#include "GameProcess.h"
#include "Layout.h"
#include "Screen.h"
#include "Timbre.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTest>
#include <QThread>

using namespace e2e;
namespace layout = cantrello::layout;

namespace {
const QString artefacts = qEnvironmentVariable("CANTRELLO_E2E_OUT");
} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { desktop_.stop(); }
    void startUpShowsTheFieldAndSoundsTheNewGameCue();
    void startRunsARaceWithItsCue();
    void rulesOpenWithF1AndCloseWithEsc();
    void gameSpeaksTheDesktopsLanguage();
    void mutedGameIsSilent();
    void exitPaths_data();
    void exitPaths();

private:
    QString keep(const QString& name) const { return artefacts + "/" + name; }
    // the game's window alone, cut from a screenshot of the whole screen;
    // a dialog over it lies inside it
    void keepWindow(const QImage& shot, const Game& game, const QString& name) const
    {
        const QRect window = desktop_.geometry(game.window());
        QVERIFY(shot.rect().contains(window));
        QVERIFY(shot.copy(window).save(artefacts + "/screenshots/" + name));
    }
    Desktop desktop_;
    std::unique_ptr<Game> game_;
    QImage atStart_;
};

void TestEndToEnd::initTestCase()
{
    QDir().mkpath(artefacts + "/screenshots");
    QString why;
    QVERIFY2(desktop_.start(&why), qPrintable(why));
}

void TestEndToEnd::startUpShowsTheFieldAndSoundsTheNewGameCue()
{
    Recorder recorder(desktop_);
    QVERIFY(recorder.start());
    game_ = std::make_unique<Game>(desktop_);
    QVERIFY(game_->launch());
    int rate = 0;
    const auto sound = recorder.stopAfterSound(timbreSeconds, &rate);
    const QImage shot = desktop_.screenshot(keep("start.png"));
    atStart_ = shot;
    const Game& g = *game_;
    keepWindow(shot, g, "start.png");

    QVERIFY(isGreen(shot.pixelColor(g.at(4500, 1500))));
    QVERIFY(isYellow(shot.pixelColor(g.at(500, 3600))));  // the Start button
    QVERIFY(isYellow(shot.pixelColor(g.at(1320, 1500)))); // the start line
    QVERIFY(isYellow(shot.pixelColor(g.at(600, 3000))));  // the floor of the start box
    for (double top : {100.0, 1080.0, 2040.0})            // a horse in each lane, at the start
        QVERIFY(count(shot, g.area(0, top, 1215, 855), [](QColor c) { return !isGreen(c); }) > 600);
    // two full columns of notes, and nothing where the third would stand
    QVERIFY(count(shot, g.area(5280 + 60, 3480, 300, 1575), isDark) > 150);
    QVERIFY(count(shot, g.area(5640 + 60, 3480, 300, 1575), isDark) > 150);
    QCOMPARE(count(shot, g.area(6000 + 60, 3600, 300, 1400), isDark), 0);
    QVERIFY(count(shot, g.area(6720, 3240, 735, 285), isYellow) > 20); // "$200"

    expectCue(sound, rate, "New.wav");
}

void TestEndToEnd::startRunsARaceWithItsCue()
{
    QVERIFY(game_);
    Recorder recorder(desktop_);
    QVERIFY2(recorder.startAfterQuiet(), "the new-game cue did not end");
    QElapsedTimer clock;
    clock.start();
    game_->clickStart();
    int rate = 0;
    const auto sound = recorder.stopAfterSound(timbreSeconds, &rate);
    expectCue(sound, rate, "Gallop.wav");

    // the slowest horse needs about 5.3 s; a minute only a broken game takes
    const Game& g = *game_;
    QImage shot;
    QElapsedTimer settling;
    settling.start();
    do {
        QThread::msleep(250);
        shot = desktop_.screenshot(keep("after-race.png"));
    } while (!raceSettled(shot, g.at(0, 0)) && settling.elapsed() < 60000);
    qInfo("settled %.1f s after Start", clock.elapsed() / 1000.0);
    keepWindow(shot, g, "after-race.png");
    checkSettledRace(shot, atStart_, g.at(0, 0));
}

void TestEndToEnd::rulesOpenWithF1AndCloseWithEsc()
{
    QVERIFY(game_);
    game_->key("F1");
    QString dialog;
    QVERIFY(desktop_.waitForWindow("^Playing Instructions$", &dialog, 5000));
    keepWindow(desktop_.screenshot(keep("rules.png")), *game_, "rules.png");
    desktop_.xdotool({"windowfocus", "--sync", dialog});
    desktop_.xdotool({"key", "Escape"});
    QVERIFY(desktop_.windowGone("^Playing Instructions$"));
}

void TestEndToEnd::gameSpeaksTheDesktopsLanguage()
{
    // started in a German session, the game shows its rules in German and
    // ends from its German menu (Spiel > Beenden)
    Game game(desktop_);
    game.setLanguage("de_DE.UTF-8");
    QVERIFY(game.launch());
    game.key("F1");
    QString dialog;
    QVERIFY(desktop_.waitForWindow("^Spielanleitung$", &dialog, 5000));
    keepWindow(desktop_.screenshot(keep("rules-de.png")), game, "rules-de.png");
    desktop_.xdotool({"windowfocus", "--sync", dialog});
    desktop_.xdotool({"key", "Escape"});
    QVERIFY(desktop_.windowGone("^Spielanleitung$"));
    game.key("alt+s b");
    int code = -1;
    QByteArray errors;
    QVERIFY2(game.waitForExit(&code, &errors), "the game did not end");
    QCOMPARE(code, 0);
}

void TestEndToEnd::mutedGameIsSilent()
{
    QVERIFY(game_);
    game_->key("alt+g s"); // Game > Sound: off
    QThread::msleep(300);
    Recorder recorder(desktop_);
    QVERIFY(recorder.start());
    game_->key("F2");
    game_->clickStart();
    QThread::msleep(2000);
    int rate = 0;
    const auto sound = recorder.stop(&rate);
    qInfo("peak while muted: %d", peak(sound));
    QVERIFY(peak(sound) < 100);
    game_->key("alt+g s"); // and on again: nothing replays
    game_.reset();
}

void TestEndToEnd::exitPaths_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit in the menu") << "menu";
    QTest::newRow("close box") << "close";
    QTest::newRow("close box mid-race") << "race";
    QTest::newRow("close box once the rules are closed") << "rules";
    QTest::newRow("close box once the message is closed") << "message";
}

void TestEndToEnd::exitPaths()
{
    QFETCH(QString, how);
    Game game(desktop_);
    QVERIFY(game.launch());
    if (how == "menu") {
        game.key("alt+g x");
    } else {
        QString modal;
        if (how == "race") {
            game.clickStart();
            QThread::msleep(1000);
        } else if (how == "rules") {
            game.key("F1");
            QVERIFY(desktop_.waitForWindow("^Playing Instructions$", &modal, 5000));
        } else if (how == "message") {
            // a storm of Starts during one race nearly always ends the game won
            // (each pays 1.6 units net on average); every Start replaces the race
            // cue on the sound server. A storm that falls short is followed by
            // another once its race is over.
            for (int storm = 0; storm < 5 && modal.isEmpty(); ++storm) {
                game.clickStart(90);
                QElapsedTimer clock;
                clock.start();
                while (modal.isEmpty() && clock.elapsed() < 15000) {
                    for (const QString& id :
                         desktop_.xdotool({"search", "--onlyvisible", "--name", "^Cantrello$"})
                             .split('\n', Qt::SkipEmptyParts))
                        if (id != game.window())
                            modal = id;
                    QThread::msleep(100);
                }
            }
            QVERIFY2(!modal.isEmpty(), "the game did not end with a message");
            desktop_.screenshot(keep("message-box.png"));
        }
        if (!modal.isEmpty()) {
            // while a dialog is up the main window takes no input, its close
            // box included; the player closes the dialog first
            game.closeWindow();
            QThread::msleep(500);
            const auto shown = [&] {
                return desktop_.xdotool({"search", "--onlyvisible", "--name", "."})
                    .split('\n', Qt::SkipEmptyParts)
                    .contains(modal);
            };
            QVERIFY(shown());
            desktop_.xdotool({"windowfocus", "--sync", modal});
            desktop_.xdotool({"key", how == "rules" ? "Escape" : "Return"});
            QTRY_VERIFY_WITH_TIMEOUT(!shown(), 5000);
        }
        game.closeWindow();
    }
    int code = -1;
    QByteArray errors;
    QVERIFY2(game.waitForExit(&code, &errors), "the game did not end");
    QVERIFY2(
        code == 0,
        qPrintable(
            QString("status %1: %2").arg(code).arg(QString::fromLocal8Bit(errors.right(6000)))));
    QVERIFY2(!errors.contains("Sanitizer") && !errors.contains("runtime error"),
             errors.constData());
}

QTEST_MAIN(TestEndToEnd)
#include "test_e2e.moc"
