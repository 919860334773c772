// SPDX-License-Identifier: GPL-3.0-or-later
// The real game as a separate process with a real sound server, on the window
// system CANTRELLO_E2E_PLATFORM names: "x11", a virtual X server with no
// window manager, or "wayland", weston on it (see Weston.h) with the game a
// Wayland client given no X display. What a person at the desktop would see
// and hear: the window at its design size, the start-up cue, a race that
// settles, the rules on F1 and off with Escape, F2's new game, a won game's
// message box whose OK resets the bankroll, the game muted, in German, the
// whole window on the screen at the largest fonts, and every way out of it.
// The window at start-up, after a race and with its rules up, in English and
// in every language the game ships, is kept in screenshots/ of the
// artefacts, on X11 the pictures a software store shows.
#include "Desktop.h"
#include "GameProcess.h"
#include "Layout.h"
#include "Linguas.h"
#include "RulesDialog.h"
#include "Screen.h"
#include "Timbre.h"
#include "Translations.h"
#include "Weston.h"
#include "WindowSystem.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTranslator>

using namespace e2e;
namespace layout = cantrello::layout;

namespace {

const bool onWayland = qEnvironmentVariable("CANTRELLO_E2E_PLATFORM") == "wayland";
const QString artefacts = qEnvironmentVariable("CANTRELLO_E2E_OUT") + (onWayland ? "/wayland" : "");

// The sound from the start of the last cue that followed a second of quiet
// (cues cut each other off, so one that follows a quiet stretch is whole).
QVector<qint16> lastCueAfterQuiet(const QVector<qint16>& sound, int rate)
{
    const qsizetype quiet = rate;
    qsizetype run = 0;
    qsizetype start = -1;
    for (qsizetype i = 0; i < sound.size(); ++i) {
        if (std::abs(sound[i]) < 100) {
            ++run;
            continue;
        }
        if (run >= quiet)
            start = i;
        run = 0;
    }
    return start < 0 ? QVector<qint16>() : sound.mid(start);
}

bool enoughOfLastCue(const QVector<qint16>& sound, int rate)
{
    if (rate <= 0)
        return false;
    const QVector<qint16> cue = lastCueAfterQuiet(sound, rate);
    const qsizetype at = onset(cue);
    return at >= 0 && cue.size() - at >= qsizetype(timbreSeconds * rate);
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { failed_ = failed_ || QTest::currentTestFailed(); }
    void cleanupTestCase();
    void startUpAtTheDesignSizeWithTheNewGameCue();
    void startRunsARaceThatSettlesWithItsCue();
    void rulesOpenWithF1AndCloseWithEscape();
    void f2StartsANewGameWithItsCue();
    void wonGameShowsItsMessageAndOkResets();
    void mutedGameIsSilent();
    void exitEndsWithStatusZero();
    void gameSpeaksTheDesktopsLanguage();
    void wholeWindowOnTheScreen_data();
    void wholeWindowOnTheScreen();
    void storePicturesInEveryLanguage_data();
    void storePicturesInEveryLanguage();
    void exitPaths_data();
    void exitPaths();

private:
    QString keep(const QString& name) const { return artefacts + "/" + name; }
    QImage shot(const QString& name) const { return windows_->screenshot(keep(name)); }
    // the game's window alone, cut from a screenshot of the whole screen;
    // a dialog over it lies inside it
    void keepWindow(const QImage& shot, const Game& game, const QString& name) const
    {
        const QRect window = game.window().frame;
        QVERIFY(shot.rect().contains(window));
        QVERIFY(shot.copy(window).save(artefacts + "/screenshots/" + name));
    }
    // A screenshot once the window's field shows whole: its green exactly the
    // design's client size; the last one taken if it never did. `green`, if
    // given, is where the green was found.
    QImage shotWhenDrawn(const Game& game, const QString& name, QRect* green = nullptr) const
    {
        const Window& window = game.window();
        QImage picture;
        QRect found;
        QElapsedTimer clock;
        clock.start();
        do {
            picture = shot(name);
            found = {};
            const QRect search = window.frame.intersected(picture.rect());
            for (int y = window.content.top(); y <= search.bottom(); ++y)
                for (int x = search.left(); x <= search.right(); ++x)
                    if (isGreen(picture.pixelColor(x, y)))
                        found |= QRect(x, y, 1, 1);
        } while (found.size() != layout::windowClientSize && clock.elapsed() < 20000);
        if (green)
            *green = found;
        return picture;
    }
    // the game's windows titled `title` but its main one: a dialog or a message
    QList<Window> dialogs(const Game& game, const QString& title) const
    {
        QList<Window> found = windows_->windows(title, game.pid());
        found.removeAll(game.window());
        return found;
    }
    // Wins the game with storms of Starts; whether its message showed.
    bool winGame(const Game& game, Window* message) const;
    // the bankroll shows $200 in figures and as two full columns of notes
    void expectBankrollOfANewGame(const QImage& shot) const;
    // the game ended of itself with status 0, its sanitizers silent
    // The game ends, with status 0 and nothing from the sanitizers. The
    // limit only tells a game that never ends: on Wayland, under the
    // sanitizers on a busy machine, a game told to exit by its menu was
    // still running after 8 s, which a leak check at exit can take.
    void expectCleanExit(Game& game, int timeoutMs = 60000) const;

    Desktop desktop_;
    std::unique_ptr<Weston> weston_;
    std::unique_ptr<WindowSystem> windows_;
    std::unique_ptr<Game> game_;
    QImage atStart_;
    bool failed_ = false;
};

void TestEndToEnd::initTestCase()
{
    QDir().mkpath(artefacts + "/screenshots");
    QString why;
    QVERIFY2(desktop_.start(&why), qPrintable(why));
    if (onWayland) {
        weston_ = std::make_unique<Weston>(desktop_);
        QVERIFY2(weston_->start(&why), qPrintable(why));
        windows_ = std::make_unique<Wayland>(*weston_, desktop_);
    } else {
        windows_ = std::make_unique<X11>(desktop_);
    }
}

void TestEndToEnd::cleanupTestCase()
{
    game_.reset();
    if (weston_ && failed_)
        qWarning("weston's log:\n%s", qPrintable(weston_->log()));
    weston_.reset();
    desktop_.stop();
}

void TestEndToEnd::startUpAtTheDesignSizeWithTheNewGameCue()
{
    Recorder recorder(desktop_);
    QVERIFY(recorder.start());
    game_ = std::make_unique<Game>(*windows_);
    QVERIFY2(game_->launch(), "the game showed no window");
    int rate = 0;
    const auto sound = recorder.stopAfterSound(timbreSeconds, &rate);
    const Game& g = *game_;

    // the window system's view: a window (on Wayland with the client's
    // decorations around it) whose content is the menu bar over the field
    const Window& window = g.window();
    qInfo("window %dx%d at (%d, %d); content %dx%d at (%d, %d)", window.frame.width(),
          window.frame.height(), window.frame.x(), window.frame.y(), window.content.width(),
          window.content.height(), window.content.x(), window.content.y());
    if (onWayland)
        QCOMPARE(window.appId, QStringLiteral("io.github.cantrello.Cantrello"));
    const QSize client = layout::windowClientSize;
    QCOMPARE(window.content.width(), client.width());
    QVERIFY(window.frame.contains(window.content));
    const int menuBar = window.content.height() - client.height();
    QVERIFY2(menuBar > 0, "no room for the menu bar");

    // the picture: the field's green fills exactly the design's client size,
    // flush with the bottom of the window's content, the menu bar above it
    QRect green;
    const QImage picture = shotWhenDrawn(g, "start.png", &green);
    qInfo("green field %dx%d at (%d, %d); menu bar %d px", green.width(), green.height(), green.x(),
          green.y(), menuBar);
    QCOMPARE(green, QRect(g.at(0, 0), client));
    const QRect menu(window.content.topLeft(), QSize(client.width(), menuBar));
    QCOMPARE(count(picture, menu, isGreen), 0);
    QVERIFY2(count(picture, menu, isDark) > 20, "the menu bar shows no text");
    keepWindow(picture, g, "start.png");

    QVERIFY(isGreen(picture.pixelColor(g.at(4500, 1500))));
    QVERIFY(isYellow(picture.pixelColor(g.at(500, 3600))));  // the Start button
    QVERIFY(isYellow(picture.pixelColor(g.at(1320, 1500)))); // the start line
    QVERIFY(isYellow(picture.pixelColor(g.at(600, 3000))));  // the floor of the start box
    for (double top : {100.0, 1080.0, 2040.0})               // a horse in each lane, at the start
        QVERIFY(count(picture, g.area(0, top, 1215, 855), [](QColor c) { return !isGreen(c); }) >
                600);
    QVERIFY(count(picture, g.area(6720, 3240, 735, 285), isYellow) > 20); // "$200"
    atStart_ = picture;
    expectBankrollOfANewGame(picture);

    expectCue(sound, rate, "New.wav");
}

void TestEndToEnd::expectBankrollOfANewGame(const QImage& picture) const
{
    const QRect figure = game_->area(6720, 3240, 735, 285);
    QVERIFY2(picture.copy(figure) == atStart_.copy(figure), "the figure is not $200's");
    for (int k = 0; k < 10; ++k) {
        const int notes = count(picture, game_->area(5280 + 360 * k + 60, 3480, 300, 1575), isDark);
        QVERIFY2(k < 2 ? notes > 150 : notes == 0, qPrintable(QString("column %1").arg(k + 1)));
    }
}

bool TestEndToEnd::winGame(const Game& game, Window* message) const
{
    // a storm of Starts during one race nearly always ends the game won (each
    // pays 1.6 units net on average); every Start replaces the race cue on
    // the sound server. One that falls short is followed by another once its
    // race is over.
    for (int storm = 0; storm < 5; ++storm) {
        game.clickStart(90);
        QElapsedTimer clock;
        clock.start();
        do {
            if (const QList<Window> shown = dialogs(game, "Cantrello"); !shown.isEmpty()) {
                *message = shown.first();
                return true;
            }
            QThread::msleep(100);
        } while (clock.elapsed() < 30000);
    }
    return false;
}

void TestEndToEnd::expectCleanExit(Game& game, int timeoutMs) const
{
    int code = -1;
    QByteArray errors;
    QVERIFY2(game.waitForExit(&code, &errors, timeoutMs), "the game did not end");
    QFile log(keep("game-stderr.txt")); // all of it, where a report cuts it short
    if (log.open(QIODevice::WriteOnly))
        log.write(errors);
    QVERIFY2(
        code == 0,
        qPrintable(
            QString("status %1: %2").arg(code).arg(QString::fromLocal8Bit(errors.right(6000)))));
    QVERIFY2(!errors.contains("Sanitizer") && !errors.contains("runtime error"),
             errors.constData());
}

void TestEndToEnd::startRunsARaceThatSettlesWithItsCue()
{
    QVERIFY(game_ && !atStart_.isNull());
    Recorder recorder(desktop_);
    QVERIFY2(recorder.startAfterQuiet(), "the new-game cue did not end");
    QElapsedTimer clock;
    clock.start();
    game_->clickStart();
    int rate = 0;
    const auto sound = recorder.stopAfterSound(timbreSeconds, &rate);
    expectCue(sound, rate, "Gallop.wav");

    // the slowest horse needs about 5.3 s; a minute only a broken game takes
    QImage picture;
    do {
        QThread::msleep(250);
        picture = shot("after-race.png");
    } while (!raceSettled(picture, game_->at(0, 0)) && clock.elapsed() < 60000);
    qInfo("settled %.1f s after Start", clock.elapsed() / 1000.0);
    keepWindow(picture, *game_, "after-race.png");
    checkSettledRace(picture, atStart_, game_->at(0, 0));
}

void TestEndToEnd::rulesOpenWithF1AndCloseWithEscape()
{
    QVERIFY(game_ && !atStart_.isNull());
    game_->key("F1");
    Window rules;
    QVERIFY2(windows_->waitForWindow("Playing Instructions", game_->pid(), &rules),
             "F1 did not open the rules");
    keepWindow(shot("rules.png"), *game_, "rules.png");
    qInfo("rules: content %dx%d", rules.content.width(), rules.content.height());
    QCOMPARE(rules.content.size(), layout::rulesDialogSize);
    windows_->focus(rules);
    windows_->key("Escape");
    QVERIFY2(windows_->windowGone("Playing Instructions", game_->pid()),
             "Escape did not close the rules");
}

void TestEndToEnd::f2StartsANewGameWithItsCue()
{
    QVERIFY(game_ && !atStart_.isNull());
    Recorder recorder(desktop_);
    QVERIFY2(recorder.startAfterQuiet(), "the sink did not go quiet");
    game_->key("F2");
    int rate = 0;
    const auto sound = recorder.stopAfterSound(timbreSeconds, &rate);
    expectCue(sound, rate, "New.wav");
    expectBankrollOfANewGame(shot("new-game.png"));
}

void TestEndToEnd::wonGameShowsItsMessageAndOkResets()
{
    QVERIFY(game_ && !atStart_.isNull());
    Recorder recorder(desktop_);
    QVERIFY(recorder.start());
    Window message;
    QVERIFY2(winGame(*game_, &message), "the game did not end with a message");
    shot("message-box.png");
    // the won game's cue, which sounds as the message shows, after the race
    // ran quiet once its cue was over
    int rate = 0;
    QVector<qint16> sound;
    QElapsedTimer clock;
    clock.start();
    do {
        QThread::msleep(100);
        sound = recorder.sofar(&rate);
    } while (!enoughOfLastCue(sound, rate) && clock.elapsed() < 30000);
    recorder.stop(&rate);
    const auto won = lastCueAfterQuiet(sound, rate);
    qInfo("the last cue after a quiet second: from %.2f s of %.2f s recorded",
          double(sound.size() - won.size()) / rate, double(sound.size()) / rate);
    expectCue(won, rate, "Win.wav");
    if (QTest::currentTestFailed())
        return;

    Recorder next(desktop_);
    QVERIFY2(next.startAfterQuiet(), "the won game's cue did not end");
    windows_->focus(message);
    windows_->key("Return"); // OK
    QTRY_VERIFY2_WITH_TIMEOUT(dialogs(*game_, "Cantrello").isEmpty(),
                              "OK did not close the message", 10000);
    const auto newGame = next.stopAfterSound(timbreSeconds, &rate);
    expectCue(newGame, rate, "New.wav");
    expectBankrollOfANewGame(shot("after-message.png"));
}

void TestEndToEnd::mutedGameIsSilent()
{
    QVERIFY(game_);
    // Game > Sound: off
    QVERIFY2(game_->chooseFromMenu("alt+g", "s"), "the menu did not open");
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
    // and on again: nothing replays
    QVERIFY2(game_->chooseFromMenu("alt+g", "s"), "the menu did not open");
}

void TestEndToEnd::exitEndsWithStatusZero()
{
    QVERIFY(game_);
    // Game > Exit
    QVERIFY2(game_->exitFromMenu("alt+g", "x"), "Exit in the menu did not close the window");
    expectCleanExit(*game_);
    game_.reset();
}

void TestEndToEnd::gameSpeaksTheDesktopsLanguage()
{
    // started in a German session, the game shows its rules in German and
    // ends from its German menu (Spiel > Beenden)
    Game game(*windows_);
    game.setLanguage("de_DE.UTF-8");
    QVERIFY(game.launch());
    game.key("F1");
    Window rules;
    QVERIFY(windows_->waitForWindow("Spielanleitung", game.pid(), &rules));
    windows_->focus(rules);
    windows_->key("Escape");
    QVERIFY(windows_->windowGone("Spielanleitung", game.pid()));
    QVERIFY2(game.exitFromMenu("alt+s", "b"), "Beenden in the menu did not close the window");
    expectCleanExit(game);
}

void TestEndToEnd::wholeWindowOnTheScreen_data()
{
    QTest::addColumn<QString>("points");  // the desktop's general font, in qt6ct
    QTest::addColumn<QString>("fontDpi"); // QT_FONT_DPI; empty: the screen's own
    QTest::addColumn<bool>("grows");      // larger than the design, for all it fits
    QTest::newRow("28 pt") << "28"
                           << "" << true;
    QTest::newRow("192 dpi") << "9"
                             << "192" << true;
    // its menu bar alone, in the desktop's menu font, takes a third of the
    // screen's height
    QTest::newRow("200 pt") << "200"
                            << "" << false;
}

void TestEndToEnd::wholeWindowOnTheScreen()
{
    // However large the desktop's font or its dots per inch, the window, with
    // the decorations the client draws on Wayland, lies on the screen, grown
    // as far as it fits.
    QFETCH(QString, points);
    QFETCH(QString, fontDpi);
    QFETCH(bool, grows);
    if (QStandardPaths::findExecutable("qt6ct").isEmpty())
        QSKIP("qt6ct, which hands the game the desktop's font, is not installed");
    QTemporaryDir config;
    QVERIFY(QDir().mkpath(config.path() + "/qt6ct"));
    QFile conf(config.path() + "/qt6ct/qt6ct.conf");
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write(QStringLiteral("[Appearance]\nstyle=Fusion\n[Fonts]\n"
                              "general=\"DejaVu Sans,%1,-1,5,50,0,0,0,0,0\"\n"
                              "fixed=\"DejaVu Sans Mono,%1,-1,5,50,0,0,0,0,0\"\n")
                   .arg(points)
                   .toUtf8());
    conf.close();
    Game game(*windows_);
    game.setEnvironment("QT_QPA_PLATFORMTHEME", "qt6ct");
    game.setEnvironment("XDG_CONFIG_HOME", config.path());
    if (!fontDpi.isEmpty())
        game.setEnvironment("QT_FONT_DPI", fontDpi);
    QVERIFY(game.launch());
    const QRect screen(QPoint(0, 0), onWayland ? Weston::outputSize : Desktop::defaultScreen);
    const Window& window = game.window();
    qInfo("window %dx%d at (%d, %d), content %d wide, on a screen of %dx%d", window.frame.width(),
          window.frame.height(), window.frame.x(), window.frame.y(), window.content.width(),
          screen.width(), screen.height());
    QVERIFY2(screen.contains(window.frame), "the window reaches off the screen");
    if (grows)
        QVERIFY2(window.content.width() > layout::windowClientSize.width(),
                 "the window did not grow with the font");
}

void TestEndToEnd::storePicturesInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    const QStringList languages = harness::translatedLanguages();
    QVERIFY2(!languages.isEmpty(), "CANTRELLO_LINGUAS names no list of languages");
    for (const QString& language : languages)
        QTest::newRow(qPrintable(language)) << language;
}

void TestEndToEnd::storePicturesInEveryLanguage()
{
    // The store's pictures in each language the game ships, as the English
    // ones: at start, after a race, and with the rules up, each of the
    // window alone, named <picture>-<language>.png.
    if (onWayland)
        QSKIP("the store's pictures are taken on X11");
    QFETCH(QString, language);
    // the rules dialog's title in that language, as the game shows it
    cantrello::installTranslations(QLocale(language));
    const QString rulesTitle = cantrello::RulesDialog::tr("Playing Instructions");
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    Game game(*windows_);
    game.setLanguage(language + ".UTF-8");
    game.setEnvironment("LANGUAGE", language);
    QVERIFY(game.launch());
    QRect green;
    const QImage start = shotWhenDrawn(game, "start-" + language + ".png", &green);
    QCOMPARE(green, QRect(game.at(0, 0), layout::windowClientSize));
    keepWindow(start, game, "start-" + language + ".png");

    game.clickStart();
    QImage picture;
    QElapsedTimer clock;
    clock.start();
    do {
        QThread::msleep(250);
        picture = shot("after-race-" + language + ".png");
    } while (!raceSettled(picture, game.at(0, 0)) && clock.elapsed() < 60000);
    QVERIFY2(raceSettled(picture, game.at(0, 0)), "the race never settled");
    keepWindow(picture, game, "after-race-" + language + ".png");

    game.key("F1");
    Window rules;
    QVERIFY2(windows_->waitForWindow(rulesTitle, game.pid(), &rules),
             qPrintable("F1 did not open \"" + rulesTitle + "\""));
    keepWindow(shot("rules-" + language + ".png"), game, "rules-" + language + ".png");
}

// Every way out ends the game with status 0. The close box is X11's alone:
// on Wayland it is the client's own decoration, no request a test can send.
void TestEndToEnd::exitPaths_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit in the menu") << "menu";
    if (onWayland)
        return;
    QTest::newRow("close box") << "close";
    QTest::newRow("close box mid-race") << "race";
    QTest::newRow("close box once the rules are closed") << "rules";
    QTest::newRow("close box once the message is closed") << "message";
}

void TestEndToEnd::exitPaths()
{
    QFETCH(QString, how);
    Game game(*windows_);
    QVERIFY(game.launch());
    if (how == "menu") {
        QVERIFY2(game.exitFromMenu("alt+g", "x"), "Exit in the menu did not close the window");
    } else {
        Window modal;
        QString title;
        if (how == "race") {
            game.clickStart();
            QThread::msleep(1000);
        } else if (how == "rules") {
            game.key("F1");
            title = "Playing Instructions";
            QVERIFY(windows_->waitForWindow(title, game.pid(), &modal, 5000));
        } else if (how == "message") {
            title = "Cantrello";
            QVERIFY2(winGame(game, &modal), "the game did not end with a message");
            shot("message-box.png");
        }
        if (!title.isEmpty()) {
            // while a dialog is up the main window takes no input, its close
            // box included; the player closes the dialog first
            game.closeWindow();
            QThread::msleep(500);
            const auto shown = [&] { return dialogs(game, title).contains(modal); };
            QVERIFY(shown());
            windows_->focus(modal);
            windows_->key(how == "rules" ? "Escape" : "Return");
            QTRY_VERIFY_WITH_TIMEOUT(!shown(), 5000);
        }
        game.closeWindow();
    }
    expectCleanExit(game);
}

QTEST_MAIN(TestEndToEnd)
#include "test_e2e.moc"
