// SPDX-License-Identifier: GPL-3.0-or-later
// The real game as a separate process on a virtual X server with a real sound
// server: what a person at the desktop would see and hear. The game's window
// at start-up, after a race and with its rules up (in English and German) is
// kept in screenshots/ of the artefacts, the pictures a software store shows.
#include "Desktop.h"
#include "GameProcess.h"
#include "Layout.h"
#include "Timbre.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <QThread>

using namespace e2e;
namespace layout = cantrello::layout;

namespace {

const QString artefacts = qEnvironmentVariable("CANTRELLO_E2E_OUT");

bool isGreen(QColor c) { return c.red() < 30 && std::abs(c.green() - 128) < 20 && c.blue() < 30; }
bool isYellow(QColor c) { return c.red() > 220 && c.green() > 220 && c.blue() < 60; }
bool isDark(QColor c) { return c.red() < 70 && c.green() < 70 && c.blue() < 70; }

int count(const QImage& shot, const QRect& area, bool (*test)(QColor))
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(shot.pixelColor(x, y));
    return n;
}

// Which digit a place box shows, by the closest rendering of 1, 2 and 3 in
// the same kind of box.
int readPlace(const QImage& shot, const QRect& box)
{
    int best = 0;
    qint64 bestDiff = -1;
    for (int digit = 1; digit <= 3; ++digit) {
        QWidget parent;
        QLineEdit t(&parent);
        t.setGeometry(layout::toPixels({0, 0, layout::placeBoxWidth, layout::horseHeight}));
        t.setFont(layout::font(layout::placePoints, true));
        t.setText(QString::number(digit));
        const QImage rendered = t.grab().toImage().convertToFormat(QImage::Format_RGB32);
        qint64 diff = 0;
        for (int y = 0; y < box.height() && y < rendered.height(); ++y)
            for (int x = 0; x < box.width() && x < rendered.width(); ++x)
                diff += (qGray(shot.pixel(box.left() + x, box.top() + y)) < 100) !=
                        (qGray(rendered.pixel(x, y)) < 100);
        if (bestDiff < 0 || diff < bestDiff) {
            bestDiff = diff;
            best = digit;
        }
    }
    return best;
}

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

    // the slowest horse needs about 5.3 s
    QThread::msleep(std::max<qint64>(0, 6300 - clock.elapsed()));
    const QImage shot = desktop_.screenshot(keep("after-race.png"));
    const Game& g = *game_;
    keepWindow(shot, g, "after-race.png");
    int places[3];
    const double tops[3] = {120, 1080, 2040};
    for (int n = 0; n < 3; ++n)
        places[n] = readPlace(shot, g.area(8520, tops[n], 495, 855));
    qInfo("place boxes read %d, %d, %d", places[0], places[1], places[2]);
    QVERIFY(std::is_permutation(places, places + 3, std::array{1, 2, 3}.begin()));
    // the gauge now shows what a bet on column 1 (1, 2, 3) earned
    const int pay[4] = {0, 5, 2, 1};
    int money = 20 - 1;
    for (int n = 0; n < 3; ++n)
        money += places[n] == n + 1 ? pay[places[n]] : 0;
    const int columns = (money + 9) / 10;
    for (int k = 0; k < 10; ++k) {
        const int notes = count(shot, g.area(5280 + 360 * k + 60, 3480, 300, 1575), isDark);
        QVERIFY2((notes > 0) == (k < columns), qPrintable(QString("column %1").arg(k + 1)));
    }
    if (money != 20) // the figure changed with the bankroll
        QVERIFY(shot.copy(g.area(6720, 3240, 735, 285)) !=
                atStart_.copy(g.area(6720, 3240, 735, 285)));
    for (double top : {120.0, 1080.0, 2040.0}) // every horse back at the start
        QVERIFY(count(shot, g.area(0, top, 1215, 855), [](QColor c) { return !isGreen(c); }) > 600);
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
    const auto closeBox = [&] {
        e2e::run(QCoreApplication::applicationDirPath() + "/xclose", {game.window()},
                 desktop_.env());
    };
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
            closeBox();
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
        closeBox();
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
