// SPDX-License-Identifier: GPL-3.0-or-later
// The real game on a Wayland compositor (weston, see Weston.h) with a real
// sound server, driven by keys and clicks through the compositor's seat: the
// window at its design size, the start-up cue, a race that settles, the rules
// on F1 and off with Escape, F2's new game, a won game's message box whose OK
// resets the bankroll, and Exit. The game is given no X display.
#include "Desktop.h"
#include "GameProcess.h"
#include "Layout.h"
#include "Screen.h"
#include "Timbre.h"
#include "Weston.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>

using namespace e2e;
namespace layout = cantrello::layout;

namespace {

const QString artefacts = qEnvironmentVariable("CANTRELLO_E2E_OUT") + "/wayland";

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

class TestWayland : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { failed_ = failed_ || QTest::currentTestFailed(); }
    void cleanupTestCase();
    void startUpAtTheDesignSizeWithTheNewGameCue();
    void startRunsARaceThatSettles();
    void rulesOpenWithF1AndCloseWithEscape();
    void f2StartsANewGameWithItsCue();
    void wonGameShowsItsMessageAndOkResets();
    void exitEndsWithStatusZero();

private:
    QString keep(const QString& name) const { return artefacts + "/" + name; }
    // a point of the client area below the menu bar, in twips as designed
    QPoint at(double x, double y) const { return origin_ + layout::toPixels(float(x), float(y)); }
    QImage shot(const QString& name) const { return weston_.screenshot(keep(name)); }
    // a click on the empty field makes the window the active one first
    void key(const QString& keys) const
    {
        weston_.click(at(5000, 2600));
        weston_.key(keys);
    }
    void clickStart(int times = 1) const { weston_.click(at(360 + 300, 3360 + 800), times); }
    // the bankroll shows $200 in figures and as two full columns of notes
    void expectBankrollOfANewGame(const QImage& shot) const;

    Desktop desktop_;
    Weston weston_{desktop_};
    QProcess game_;
    QPoint origin_;
    QImage atStart_;
    bool failed_ = false;
};

void TestWayland::initTestCase()
{
    QDir().mkpath(artefacts);
    QString why;
    QVERIFY2(desktop_.start(&why), qPrintable(why));
    QVERIFY2(weston_.start(&why), qPrintable(why));
}

void TestWayland::cleanupTestCase()
{
    if (game_.state() != QProcess::NotRunning) {
        game_.kill();
        game_.waitForFinished(2000);
    }
    if (failed_)
        qWarning("weston's log:\n%s", qPrintable(weston_.log()));
    weston_.stop();
    desktop_.stop();
}

void TestWayland::startUpAtTheDesignSizeWithTheNewGameCue()
{
    Recorder recorder(desktop_);
    QVERIFY(recorder.start());
    game_.setProcessEnvironment(weston_.clientEnvironment());
    game_.start(binDir + "/cantrello", {});
    QVERIFY2(game_.waitForStarted(), "the game did not start");
    WaylandWindow window;
    QVERIFY2(weston_.waitForWindow("Cantrello", game_.processId(), &window),
             qPrintable("no window; the game says: " + game_.readAllStandardError()));
    int rate = 0;
    const auto sound = recorder.stopAfterSound(timbreSeconds, &rate);

    // the compositor's view: a surface with the client's decorations around
    // an opaque client area (the menu bar and the field below it)
    qInfo("surface %dx%d at (%d, %d); opaque client area %dx%d at (%d, %d); app id %s",
          window.surface.width(), window.surface.height(), window.surface.x(), window.surface.y(),
          window.opaque.width(), window.opaque.height(), window.opaque.x(), window.opaque.y(),
          qPrintable(window.appId));
    QCOMPARE(window.appId, QStringLiteral("io.github.cantrello.Cantrello"));
    const QSize client = layout::windowClientSize;
    QCOMPARE(window.opaque.width(), client.width());
    QVERIFY(window.surface.contains(window.opaque));
    const int menuBar = window.opaque.height() - client.height();
    QVERIFY2(menuBar > 0, "no room for the menu bar");
    origin_ = QPoint(window.opaque.left(), window.opaque.bottom() + 1 - client.height());

    // the picture: the field's green fills exactly the design's client size,
    // flush with the bottom of the client area, with the menu bar above it
    QImage picture;
    QRect green;
    QElapsedTimer clock;
    clock.start();
    do {
        picture = shot("start.png");
        green = {};
        const QRect search = window.surface.intersected(picture.rect());
        for (int y = window.opaque.top(); y <= search.bottom(); ++y)
            for (int x = search.left(); x <= search.right(); ++x)
                if (isGreen(picture.pixelColor(x, y)))
                    green |= QRect(x, y, 1, 1);
    } while (green.size() != client && clock.elapsed() < 20000);
    qInfo("green field %dx%d at (%d, %d); menu bar %d px", green.width(), green.height(), green.x(),
          green.y(), menuBar);
    QCOMPARE(green, QRect(origin_, client));
    QCOMPARE(
        count(picture, QRect(window.opaque.topLeft(), QSize(client.width(), menuBar)), isGreen), 0);
    QVERIFY2(
        count(picture, QRect(window.opaque.topLeft(), QSize(client.width(), menuBar)), isDark) > 20,
        "the menu bar shows no text");
    QVERIFY(isYellow(picture.pixelColor(at(500, 3600))));                        // the Start button
    QVERIFY(count(picture, area(origin_, 6720, 3240, 735, 285), isYellow) > 20); // "$200"
    atStart_ = picture;
    expectBankrollOfANewGame(picture);

    expectCue(sound, rate, "New.wav");
}

void TestWayland::expectBankrollOfANewGame(const QImage& picture) const
{
    const QRect figure = area(origin_, 6720, 3240, 735, 285);
    QVERIFY2(picture.copy(figure) == atStart_.copy(figure), "the figure is not $200's");
    for (int k = 0; k < 10; ++k) {
        const int notes =
            count(picture, area(origin_, 5280 + 360 * k + 60, 3480, 300, 1575), isDark);
        QVERIFY2(k < 2 ? notes > 150 : notes == 0, qPrintable(QString("column %1").arg(k + 1)));
    }
}

void TestWayland::startRunsARaceThatSettles()
{
    QVERIFY(!atStart_.isNull());
    Recorder recorder(desktop_);
    QVERIFY2(recorder.startAfterQuiet(), "the new-game cue did not end");
    QElapsedTimer clock;
    clock.start();
    clickStart();
    int rate = 0;
    const auto sound = recorder.stopAfterSound(timbreSeconds, &rate);
    expectCue(sound, rate, "Gallop.wav");

    // the slowest horse needs about 5.3 s; a minute only a broken game takes
    QImage picture;
    do {
        QThread::msleep(250);
        picture = shot("after-race.png");
    } while (!raceSettled(picture, origin_) && clock.elapsed() < 60000);
    qInfo("settled %.1f s after Start", clock.elapsed() / 1000.0);
    checkSettledRace(picture, atStart_, origin_);
}

void TestWayland::rulesOpenWithF1AndCloseWithEscape()
{
    QVERIFY(!atStart_.isNull());
    key("F1");
    WaylandWindow rules;
    QVERIFY2(weston_.waitForWindow("Playing Instructions", game_.processId(), &rules),
             "F1 did not open the rules");
    shot("rules.png");
    qInfo("rules: opaque client area %dx%d", rules.opaque.width(), rules.opaque.height());
    QCOMPARE(rules.opaque.size(), layout::rulesDialogSize);
    weston_.key("Escape"); // the dialog has the keyboard
    QVERIFY2(weston_.windowGone("Playing Instructions", game_.processId()),
             "Escape did not close the rules");
}

void TestWayland::f2StartsANewGameWithItsCue()
{
    QVERIFY(!atStart_.isNull());
    Recorder recorder(desktop_);
    QVERIFY2(recorder.startAfterQuiet(), "the sink did not go quiet");
    key("F2");
    int rate = 0;
    const auto sound = recorder.stopAfterSound(timbreSeconds, &rate);
    expectCue(sound, rate, "New.wav");
    expectBankrollOfANewGame(shot("new-game.png"));
}

void TestWayland::wonGameShowsItsMessageAndOkResets()
{
    QVERIFY(!atStart_.isNull());
    const qint64 pid = game_.processId();
    // the message box: a second window titled as the game's
    const auto message = [&] {
        int windows = 0;
        for (const WaylandWindow& w : weston_.windows())
            windows += w.title == "Cantrello" && w.pid == pid;
        return windows > 1;
    };
    Recorder recorder(desktop_);
    QVERIFY(recorder.start());
    // a storm of Starts during one race nearly always ends the game won (each
    // pays 1.6 units net on average); one that falls short is followed by
    // another once its race is over
    bool shown = false;
    for (int storm = 0; storm < 5 && !shown; ++storm) {
        clickStart(90);
        QElapsedTimer clock;
        clock.start();
        while (!(shown = message()) && clock.elapsed() < 30000)
            QThread::msleep(100);
    }
    QVERIFY2(shown, "the game did not end with a message");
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
    weston_.key("Return"); // OK, which has the keyboard
    QTRY_VERIFY2_WITH_TIMEOUT(!message(), "OK did not close the message", 10000);
    const auto newGame = next.stopAfterSound(timbreSeconds, &rate);
    expectCue(newGame, rate, "New.wav");
    expectBankrollOfANewGame(shot("after-message.png"));
}

void TestWayland::exitEndsWithStatusZero()
{
    QVERIFY(!atStart_.isNull());
    key("alt+g x"); // Game > Exit
    QVERIFY2(game_.waitForFinished(20000), "the game did not end");
    const QByteArray errors = game_.readAllStandardError();
    QFile log(keep("game-stderr.txt")); // all of it, where a report cuts it short
    if (log.open(QIODevice::WriteOnly))
        log.write(errors);
    QVERIFY2(game_.exitStatus() == QProcess::NormalExit && game_.exitCode() == 0,
             qPrintable(QString("status %1: %2")
                            .arg(game_.exitCode())
                            .arg(QString::fromLocal8Bit(errors.right(6000)))));
    QVERIFY2(!errors.contains("Sanitizer") && !errors.contains("runtime error"),
             errors.constData());
    if (!errors.isEmpty())
        qInfo("the game said: %s", errors.constData());
}

QTEST_MAIN(TestWayland)
#include "test_wayland.moc"
