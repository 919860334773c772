// SPDX-License-Identifier: GPL-3.0-or-later
// The real game on the sound servers players have: PulseAudio, and PipeWire
// with its PulseAudio server and WirePlumber. Its cues are heard; between
// cues it holds no stream, so the server suspends the sink while the game
// waits; a server that goes away, even in the middle of a cue, or that
// starts after the game, is heard again at the next cue; a server that hangs
// holds neither a race nor the player's quitting; and with no server at all
// the game says nothing.
#include "Desktop.h"
#include "GameProcess.h"
#include "ProcessStats.h"
#include "Screen.h"
#include "Timbre.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

using namespace e2e;

Q_DECLARE_METATYPE(e2e::SoundServer)

namespace {

QString nameOf(SoundServer server)
{
    return server == SoundServer::PulseAudio ? QStringLiteral("PulseAudio")
                                             : QStringLiteral("PipeWire");
}

// Records what the game plays while `act` runs, and checks that it is `cue`.
void expectHeard(const Desktop& desktop, const std::function<void()>& act, const QString& cue)
{
    Recorder recorder(desktop);
    QVERIFY2(recorder.startAfterQuiet(), "still sounding");
    act();
    int rate = 0;
    const QVector<qint16> sound = recorder.stopAfterSound(timbreSeconds, &rate);
    expectCue(sound, rate, cue);
}

// What the server says of its clients or its playback streams ("clients",
// "sink-inputs"), as a mixer shows them.
QString listed(const Desktop& desktop, const QString& what)
{
    return run("pactl", {"list", what}, desktop.env());
}

} // namespace

class TestSoundServers : public QObject {
    Q_OBJECT
private slots:
    void heardAndIdle_data();
    void heardAndIdle();
    void serverComesBack_data();
    void serverComesBack();
    void quitWhileServerHangs_data();
    void quitWhileServerHangs();
    void silentWithoutServer_data();
    void silentWithoutServer();
};

void TestSoundServers::heardAndIdle_data()
{
    QTest::addColumn<SoundServer>("server");
    for (SoundServer server : {SoundServer::PulseAudio, SoundServer::PipeWire})
        QTest::newRow(qPrintable(nameOf(server))) << server;
}

// The start-up cue is heard; 5 s after it the game holds no stream and the
// sink is suspended; a cue after that idle spell is heard.
void TestSoundServers::heardAndIdle()
{
    QFETCH(SoundServer, server);
    Desktop desktop;
    QString why;
    QVERIFY2(desktop.start(&why, server), qPrintable(why));
    Game game(desktop);
    expectHeard(desktop, [&] { QVERIFY(game.launch()); }, "New.wav");
    if (QTest::currentTestFailed())
        return;
    // the mixer shows the game by its name and icon, and remembers its volume
    // by its desktop id
    const QString clients = listed(desktop, "clients");
    for (const char* property : {"application.name = \"Cantrello\"",
                                 "application.id = \"io.github.cantrello.Cantrello\"",
                                 "application.icon_name = \"io.github.cantrello.Cantrello\""})
        QVERIFY2(clients.contains(property), qPrintable(clients));

    // the server suspends a sink 5 s after its last stream has gone
    QElapsedTimer idle;
    idle.start();
    QTRY_COMPARE_WITH_TIMEOUT(desktop.sinkState(), QString("SUSPENDED"), 30000);
    qInfo("%s: sink suspended %lld ms after the start-up cue was recorded",
          qPrintable(nameOf(server)), idle.elapsed());
    QCOMPARE(desktop.playbackStreams(), 0);
    // and stays so while the game waits, which never wakes
    const long before = wakeUps(game.pid());
    QThread::sleep(3);
    QCOMPARE(wakeUps(game.pid()) - before, 0L);
    QCOMPARE(desktop.sinkState(), QString("SUSPENDED"));
    QCOMPARE(desktop.playbackStreams(), 0);

    expectHeard(desktop, [&] { game.key("F2"); }, "New.wav");
}

void TestSoundServers::serverComesBack_data()
{
    QTest::addColumn<SoundServer>("server");
    QTest::addColumn<QString>("how");
    for (SoundServer server : {SoundServer::PulseAudio, SoundServer::PipeWire})
        for (const char* how : {"killed for 4 s while idle", "killed during a cue",
                                "started after the game"})
            QTest::addRow("%s %s", qPrintable(nameOf(server)), how) << server << QString(how);
}

void TestSoundServers::serverComesBack()
{
    QFETCH(SoundServer, server);
    QFETCH(QString, how);
    Desktop desktop;
    QString why;
    std::unique_ptr<Game> started;
    if (how == "started after the game") {
        QVERIFY2(desktop.startDisplay(&why), qPrintable(why));
        started = std::make_unique<Game>(desktop);
        // where the server will be, as a desktop session names it
        started->setEnvironment("PULSE_SERVER", "unix:" + desktop.env().value("XDG_RUNTIME_DIR") +
                                                    "/pulse/native");
        QVERIFY(started->launch());
        QThread::sleep(2); // the start-up cue has found no server
    } else {
        QVERIFY2(desktop.start(&why, server), qPrintable(why));
        started = std::make_unique<Game>(desktop);
        QVERIFY(started->launch());
        const Game& game = *started;
        if (how == "killed during a cue") {
            // the race cue sounds for over 2 s; Start again until it is seen
            QTRY_VERIFY_WITH_TIMEOUT((game.clickStart(), desktop.playbackStreams() > 0), 20000);
            // a game's sound, by the game
            const QString streams = listed(desktop, "sink-inputs");
            QVERIFY2(streams.contains("media.role = \"game\""), qPrintable(streams));
            QVERIFY2(streams.contains("application.name = \"Cantrello\""), qPrintable(streams));
        } else {
            // idle: the start-up cue over, the sink suspended
            QTRY_COMPARE_WITH_TIMEOUT(desktop.sinkState(), QString("SUSPENDED"), 30000);
        }
        const long before = wakeUps(game.pid());
        desktop.killSound();
        QThread::sleep(4);
        // an idle game's sound library wakes once or twice, to notice that
        // the server has gone, and then waits without retrying (a retry
        // even once a second would wake it four times more); a race, its cue
        // cut off, runs on
        if (how == "killed for 4 s while idle") {
            const long woken = wakeUps(game.pid()) - before;
            qInfo("the game woke %ld times in the 4 s without a server", woken);
            QVERIFY2(woken <= 2, qPrintable(QString::number(woken)));
        }
    }
    QVERIFY2(desktop.startSound(&why, server), qPrintable(why));
    expectHeard(desktop, [&] { started->key("F2"); }, "New.wav");
}

void TestSoundServers::quitWhileServerHangs_data()
{
    QTest::addColumn<SoundServer>("server");
    QTest::addColumn<QString>("how");
    for (SoundServer server : {SoundServer::PulseAudio, SoundServer::PipeWire})
        for (const char* how : {"close box", "Game > Exit"})
            QTest::addRow("%s %s", qPrintable(nameOf(server)), how) << server << QString(how);
}

// A server that hangs (stopped, not gone: it keeps its socket and never
// answers) holds the cue asked of it in the library's play call for good. A
// race runs all the same, and the game ends at once when the player quits.
void TestSoundServers::quitWhileServerHangs()
{
    QFETCH(SoundServer, server);
    QFETCH(QString, how);
    Desktop desktop; // lets the server go on again, whatever happens below
    QString why;
    QVERIFY2(desktop.start(&why, server), qPrintable(why));
    Game game(desktop);
    QVERIFY(game.launch());
    // the start-up cue has connected the game to the server
    const auto connected = [&] {
        return listed(desktop, "clients").contains("application.name = \"Cantrello\"");
    };
    QTRY_VERIFY_WITH_TIMEOUT(connected(), 20000);
    // stopped for three minutes at the most, whatever becomes of the test
    QVERIFY2(desktop.freezeSound(180), "the sound server did not stop");

    game.key("F2");
    // the slowest horse needs about 5.3 s; a minute only a held game takes
    QElapsedTimer clock;
    clock.start();
    game.clickStart();
    bool settled = false;
    while (!settled && clock.elapsed() < 60000) {
        QThread::msleep(250);
        settled = raceSettled(desktop.screenshot(desktop.env().value("XDG_RUNTIME_DIR") +
                                                 "/race.png"),
                              game.at(0, 0));
    }
    QVERIFY2(settled, "no race ran while the server hung");

    if (how == "close box")
        game.closeWindow();
    else
        QVERIFY2(game.chooseFromMenu("alt+g", "x"), "the menu did not open");
    QElapsedTimer quitting;
    quitting.start();
    int code = -1;
    QByteArray errors;
    // a game that waited on the stopped server would wait minutes; half a
    // minute leaves a loaded machine all the time it could need
    const bool ended = game.waitForExit(&code, &errors, 30000);
    qInfo("%s: the game ended %lld ms after the player quit", qPrintable(nameOf(server)),
          quitting.elapsed());
    desktop.thawSound();
    QVERIFY2(ended, "the game waited on the hung sound server");
    QVERIFY2(code == 0, qPrintable(QString("status %1: %2").arg(code).arg(errors.constData())));
    QVERIFY2(!errors.contains("Sanitizer") && !errors.contains("runtime error"),
             errors.constData());
}

void TestSoundServers::silentWithoutServer_data()
{
    QTest::addColumn<QString>("driver");
    QTest::newRow("as the desktop leaves it") << QString();
    // libcanberra takes its ALSA backend when its PulseAudio backend is not
    // installed (it is only recommended) or when the environment asks for it;
    // asked, as here, it is the same library with no sound card to find
    QTest::newRow("libcanberra asked for ALSA") << QStringLiteral("alsa");
}

// With no sound server and no sound card, a cue that cannot play says
// nothing: the game's standard error stays empty across start-up, cues and
// quitting.
void TestSoundServers::silentWithoutServer()
{
    QFETCH(QString, driver);
    Desktop desktop; // its runtime folder is private and empty: no server there
    QString why;
    QVERIFY2(desktop.startDisplay(&why), qPrintable(why));
    QVERIFY(!desktop.env().contains("PULSE_SERVER"));
    Game game(desktop);
    if (!driver.isEmpty())
        game.setEnvironment("CANBERRA_DRIVER", driver);
    QVERIFY(game.launch());
    for (int i = 0; i < 4; ++i) {
        game.key("F2");
        QThread::msleep(300); // time to try each cue before the next replaces it
    }
    QThread::sleep(1);
    QVERIFY2(game.chooseFromMenu("alt+g", "x"), "the menu did not open");
    int code = -1;
    QByteArray errors;
    QVERIFY2(game.waitForExit(&code, &errors), "the game did not end");
    QCOMPARE(code, 0);
    QVERIFY2(errors.isEmpty(), errors.constData());
}

QTEST_MAIN(TestSoundServers)
#include "test_sound_servers.moc"
