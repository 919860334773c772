// SPDX-License-Identifier: GPL-3.0-or-later
// The game's cues on a real sound server (a private one, whose only output
// is a null sink that we record): storms of cues replacing each other at any
// pace, and the player still sounds the next cue clearly afterwards; and the
// cues' end while the server hangs.
#include "CueFiles.h"
#include "Cues.h"
#include "DamagedCues.h"
#include "Desktop.h"
#include "ProcessStats.h"
#include "Timbre.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace cantrello;

namespace {

const QString binDir = qEnvironmentVariable("CANTRELLO_BIN_DIR");

// A cue file of every damage in the shared table, each of which must play
// nothing and say nothing.
QStringList damagedCues(const QTemporaryDir& dir)
{
    QStringList paths;
    for (const QString& damage : support::cueDamages)
        if (const QString path = dir.filePath(damage + ".wav");
            !support::damageIsMoot(damage) && support::damageCue(path, damage))
            paths << path;
    return paths;
}

// Counts the requests the cues' thread has dealt with, as it deals with them,
// and keeps the last.
struct Tally {
    struct Counts {
        QMutex mutex;
        int handled = 0;
        int sounding = 0;
        QString last;
        bool lastSounding = false;
    };
    std::shared_ptr<Counts> counts = std::make_shared<Counts>();
    explicit Tally(Cues& cues)
    {
        QObject::connect(&cues, &Cues::handled, [counts = counts](const QString& path, bool on) {
            const QMutexLocker lock(&counts->mutex);
            ++counts->handled;
            counts->sounding += on;
            counts->last = path;
            counts->lastSounding = on;
        });
    }
    int handled() const { const QMutexLocker lock(&counts->mutex); return counts->handled; }
    int sounding() const { const QMutexLocker lock(&counts->mutex); return counts->sounding; }
    // whether the last request dealt with was `path`, and sounded
    bool lastSounded(const QString& path) const
    {
        const QMutexLocker lock(&counts->mutex);
        return counts->last == path && counts->lastSounding;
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
    void endWhileServerHangs();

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
    const QStringList damaged = damagedCues(dir);
    QCOMPARE(damaged.size(), support::cueDamages.size() - support::damageIsMoot("unreadable"));
    QRandomGenerator random(20240611u + quint32(requests + maxGapMs));
    messages_ = 0;

    auto cues = std::make_unique<Cues>();
    auto tally = std::make_unique<Tally>(*cues);
    QElapsedTimer clock;
    clock.start();
    QString last;
    for (int i = 0; i < requests; ++i) {
        const bool damage = damagedToo && random.bounded(10) == 0 && i < requests - 1;
        // the storm ends on a good cue, which must sound
        last = damage ? damaged[random.bounded(int(damaged.size()))]
                      : Cues::cuePath(binDir, allCues[random.bounded(4)]);
        cues->playFile(last);
        if (maxGapMs > 0)
            QThread::usleep(random.bounded(maxGapMs * 1000 + 1));
    }
    const qint64 made = clock.elapsed();
    if (endMidStorm) {
        // a last burst, then the end, with a request still waiting and a cue
        // sounding: the end must neither wait for them nor crash
        const int burst = 2000;
        for (int i = 0; i < burst; ++i)
            cues->play(allCues[random.bounded(4)]);
        cues.reset();
        qInfo("ended with %d of %d requests dealt with", tally->handled(), requests + burst);
        cues = std::make_unique<Cues>();
        tally = std::make_unique<Tally>(*cues);
    } else {
        // requests made faster than they are dealt with give way to the
        // newest, which always plays
        QTRY_VERIFY_WITH_TIMEOUT(tally->lastSounded(last), 120000);
        qInfo("%d requests made in %lld ms, the last dealt with after %lld ms; %d dealt with, "
              "%d sounded",
              requests, made, clock.elapsed(), tally->handled(), tally->sounding());
    }
    for (Cue cue : {Cue::NewGame, Cue::RaceStart}) {
        expectCueSounds(*cues, cue);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(messages_, 0);
}

// A server that hangs (stopped, not gone) holds the cue asked of it in the
// library's play call for good. The cues end at once all the same; the thread
// they leave behind goes on once the server answers again, reports nothing,
// touches nothing of the cues that are gone (the sanitizer build would say
// so) and ends.
void TestCuesLive::endWhileServerHangs()
{
    messages_ = 0;
    const qint64 self = QCoreApplication::applicationPid();
    const int threads = e2e::threadCount(self);
    auto cues = std::make_unique<Cues>();
    const Tally tally(*cues);
    cues->play(Cue::NewGame);
    QTRY_VERIFY_WITH_TIMEOUT(tally.lastSounded(Cues::cuePath(binDir, Cue::NewGame)), 20000);
    // stopped for a minute at the most: an end that waits on it takes that
    QVERIFY2(desktop_.freezeSound(60), "the sound server did not stop");
    cues->play(Cue::RaceStart);
    QThread::msleep(500); // the request taken, its play call waiting on the server
    QElapsedTimer clock;
    clock.start();
    cues.reset();
    const qint64 ending = clock.elapsed();
    desktop_.thawSound();
    qInfo("the cues ended %lld ms after they were asked to", ending);
    // an end that waited on the hang would take the whole minute; half of
    // it leaves a loaded machine all the time it could need
    QVERIFY2(ending < 30000, qPrintable(QString::number(ending)));
    QTRY_VERIFY_WITH_TIMEOUT(e2e::threadCount(self) <= threads, 60000);
    QCOMPARE(tally.handled(), 1);
    QCOMPARE(messages_, 0);
}

QTEST_GUILESS_MAIN(TestCuesLive)
#include "test_cues_live.moc"
