// SPDX-License-Identifier: GPL-3.0-or-later
// The game's cues on a real sound server (a private one, whose only output
// is a null sink that we record): storms of cues replacing each other at any
// pace, and the player still sounds the next cue clearly afterwards.
#include "CueFiles.h"
#include "Cues.h"
#include "Desktop.h"
#include "Timbre.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using namespace cantrello;

namespace {

const QString binDir = qEnvironmentVariable("CANTRELLO_BIN_DIR");

// A wave file whose header is cut short: it must play nothing and say nothing.
QString damagedCue(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("Gallop.wav");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
    return path;
}

// Counts the requests the audio thread has dealt with, as it deals with them.
struct Tally {
    std::shared_ptr<std::atomic<int>> handled = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> sounding = std::make_shared<std::atomic<int>>(0);
    explicit Tally(Cues& cues)
    {
        QObject::connect(&cues, &Cues::handled,
                         [handled = handled, sounding = sounding](const QString&, bool on) {
                             ++*handled;
                             *sounding += on;
                         });
    }
};

} // namespace

class TestCuesLive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { desktop_.stop(); }
    void storms_data();
    void storms();

private:
    void expectCueSounds(Cues& cues, Cue cue);

    e2e::Desktop desktop_;
    int messages_ = 0;
};

namespace {
TestCuesLive* current = nullptr;
QtMessageHandler previous = nullptr;
} // namespace

void TestCuesLive::initTestCase()
{
    QString why;
    QVERIFY2(desktop_.startSound(&why), qPrintable(why));
    // this process plays on that server: the player reads these when it first
    // opens a stream, on its audio thread, after this
    qputenv("XDG_RUNTIME_DIR", desktop_.env().value("XDG_RUNTIME_DIR").toLocal8Bit());
    qputenv("PULSE_SERVER", desktop_.env().value("PULSE_SERVER").toLocal8Bit());
    // anything the player or Qt says while cues come and go is a fault
    current = this;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& c, const QString& m) {
        if (type != QtInfoMsg && type != QtDebugMsg && current)
            ++current->messages_;
        if (previous)
            previous(type, c, m);
    });
}

void TestCuesLive::expectCueSounds(Cues& cues, Cue cue)
{
    // once whatever played before has run out
    e2e::Recorder recorder(desktop_);
    QVERIFY2(recorder.startAfterQuiet(), "still sounding");
    cues.play(cue);
    int rate = 0;
    const QVector<qint16> sound = recorder.stopAfterSound(e2e::timbreSeconds, &rate);
    QVERIFY2(rate > 0 && e2e::peak(sound) > 3000, "nothing sounded");
    static const auto timbres = e2e::cueTimbres(binDir);
    QCOMPARE(timbres.size(), qsizetype(std::size(allCues)));
    const e2e::CueMatch match = e2e::identifyCue(sound, rate, timbres);
    qInfo("afterwards: %s", qPrintable(match.report()));
    QCOMPARE(match.best, QString(cueFileName(cue)));
    QVERIFY2(match.margin > 5, qPrintable(match.report()));
}

// Each request replaces the cue before it: at random intervals up to
// `maxGapMs` (0: as fast as they can be made), some of them damaged files,
// and in one row the cues end while requests are still on their way.
void TestCuesLive::storms_data()
{
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("maxGapMs");
    QTest::addColumn<bool>("damagedToo");
    QTest::addColumn<bool>("endMidStorm");
    QTest::newRow("1000 cues 0-20 ms apart") << 1000 << 20 << false << false;
    QTest::newRow("1000 cues and damaged files 0-20 ms apart") << 1000 << 20 << true << false;
    QTest::newRow("1000 cues at once") << 1000 << 0 << false << false;
    QTest::newRow("ended mid-storm, then new cues") << 500 << 5 << false << true;
}

void TestCuesLive::storms()
{
    QFETCH(int, requests);
    QFETCH(int, maxGapMs);
    QFETCH(bool, damagedToo);
    QFETCH(bool, endMidStorm);
    QTemporaryDir dir;
    const QString damaged = damagedCue(dir);
    QRandomGenerator random(20240611u + quint32(requests + maxGapMs));
    messages_ = 0;

    auto cues = std::make_unique<Cues>();
    auto tally = std::make_unique<Tally>(*cues);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < requests; ++i) {
        if (damagedToo && random.bounded(10) == 0)
            cues->playFile(damaged);
        else
            cues->play(allCues[random.bounded(4)]);
        if (maxGapMs > 0)
            QThread::usleep(random.bounded(maxGapMs * 1000 + 1));
    }
    const qint64 made = clock.elapsed();
    if (endMidStorm) {
        // a last burst, then the end, with requests still queued and the
        // stream open: those reach the audio thread from within the sink's
        // destructor, which runs the event loop, and must do nothing
        const int burst = 2000;
        for (int i = 0; i < burst; ++i)
            cues->play(allCues[random.bounded(4)]);
        cues.reset();
        qInfo("ended with %d of %d requests dealt with, %d of them after the player had gone",
              tally->handled->load(), requests + burst, *tally->handled - *tally->sounding);
        cues = std::make_unique<Cues>();
        tally = std::make_unique<Tally>(*cues);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(tally->handled->load(), requests, 120000);
        qInfo("%d requests made in %lld ms, all dealt with after %lld ms; %d sounded", requests,
              made, clock.elapsed(), tally->sounding->load());
        QVERIFY(*tally->sounding > 0);
    }
    for (Cue cue : {Cue::NewGame, Cue::RaceStart}) {
        expectCueSounds(*cues, cue);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(messages_, 0);
}

QTEST_GUILESS_MAIN(TestCuesLive)
#include "test_cues_live.moc"
