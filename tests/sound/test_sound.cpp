// SPDX-License-Identifier: GPL-3.0-or-later
// The wave gate and the test desktop's reader, where the cues are found, the
// cues we ship, telling cues apart, and the game's cues with no sound server at
// all.
#include "CueFiles.h"
#include "Cues.h"
#include "DamagedCues.h"
#include "Timbre.h"
#include "WavFile.h"
#include "WaveBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>

using namespace cantrello;
using namespace support::wave;

namespace {

bool passesGate(const QByteArray& bytes)
{
    return playableWav({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        static_cast<std::size_t>(bytes.size())});
}

QString binDir() { return qEnvironmentVariable("CANTRELLO_BIN_DIR"); }

} // namespace

Q_DECLARE_METATYPE(Cue)

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void gate_data();
    void gate();
    void desktopReader_data();
    void desktopReader();
    void joinPath_data();
    void joinPath();
    void cuePath_data();
    void cuePath();
    void shippedCues_data();
    void shippedCues();
    void badFilesLoadNothing_data();
    void badFilesLoadNothing();
    void cuesAreToldApart_data();
    void cuesAreToldApart();
    void noSoundServer_data();
    void noSoundServer();
};

void TestSound::initTestCase()
{
    // The game's cues below must find no sound server: none plays on the
    // machine running the tests, and none should be started for them. The
    // event-sound library reads this when it first connects, on the cues'
    // thread.
    qputenv("PULSE_SERVER", "unix:/nonexistent/cantrello-test/native");
}

// What the gate lets through, libcanberra plays: 8- and 16-bit integer PCM in
// a plain format chunk, chunks walked as the library walks them.
void TestSound::gate_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("playable");
    const QByteArray pcm(400, 'x');
    const QByteArray good = wav(1, 1, 44100, 16, pcm);
    QTest::newRow("16-bit mono") << good << true;
    QTest::newRow("8-bit stereo") << wav(1, 2, 22050, 8, pcm) << true;
    QTest::newRow("18-byte format chunk")
        << riff(chunk("fmt ", format(1, 1, 44100, 16) + le16(0)) + chunk("data", pcm)) << true;
    QTest::newRow("a chunk before the format")
        << riff(chunk("LIST", "INFOISFT") + chunk("fmt ", format(1, 1, 44100, 16)) +
                chunk("data", pcm))
        << true;
    QTest::newRow("data cut short plays what is there") << good.left(good.size() - 100) << true;
    QByteArray badAlign = good; // the library reads the frame from channels and bits
    badAlign.replace(32, 2, le16(7));
    QTest::newRow("a block align the library ignores") << badAlign << true;
    // the library reads this one, but only with a PCM sub-format; our cues
    // never come so, and the gate keeps to the plain format chunk
    QTest::newRow("WAVE_FORMAT_EXTENSIBLE") << extensible(pcm) << false;
    // the library refuses all of these
    QTest::newRow("float") << wav(3, 1, 48000, 32, pcm) << false;
    QTest::newRow("32-bit") << wav(1, 1, 48000, 32, pcm) << false;
    QTest::newRow("data not whole samples") << wav(1, 1, 44100, 16, QByteArray(401, 'x')) << false;
    QTest::newRow("huge declared data") << wav(1, 1, 44100, 16, pcm, 0xFFFFFFF0) << false;
    // it skips no pad byte, so it loses its way after an odd-sized chunk
    QTest::newRow("an odd-sized chunk before the format")
        << riff(chunk("LIST", "INFOI") + chunk("fmt ", format(1, 1, 44100, 16)) +
                chunk("data", pcm))
        << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("truncated header") << good.left(30) << false;
    QTest::newRow("not RIFF") << QByteArray("RIFX") + good.mid(4) << false;
    QTest::newRow("ADPCM") << wav(2, 1, 44100, 4, pcm) << false;
    QTest::newRow("24-bit") << wav(1, 1, 44100, 24, QByteArray(402, 'x')) << false;
    QTest::newRow("no channels") << wav(1, 0, 44100, 16, pcm) << false;
    QTest::newRow("absurd rate") << wav(1, 1, 5, 16, pcm) << false;
    QTest::newRow("no samples") << wav(1, 1, 44100, 16, {}) << false;
    QByteArray hugeFmt = good;
    hugeFmt.replace(16, 4, le32(0xFFFFFFF0));
    QTest::newRow("fmt chunk larger than the file") << hugeFmt << false;
    QByteArray random(5000, 0);
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    QTest::newRow("random bytes") << random << false;
    QTest::newRow("random bytes after a RIFF header") << good.left(12) + random << false;
}

void TestSound::gate()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, playable);
    QCOMPARE(passesGate(file), playable);
}

// The test desktop's reader, which the timbre check and the recordings of the
// sink go through: 16-bit samples, however the data chunk ends.
void TestSound::desktopReader_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("channels"); // 0: nothing read
    QTest::addColumn<int>("rate");
    QTest::addColumn<QVector<qint16>>("samples");
    const QByteArray pcm = le16(1) + le16(quint16(-2)) + le16(300) + le16(quint16(-32768));
    const QVector<qint16> all{1, -2, 300, -32768};
    QTest::newRow("mono") << wav(1, 1, 44100, 16, pcm) << 1 << 44100 << all;
    QTest::newRow("stereo, interleaved") << wav(1, 2, 48000, 16, pcm) << 2 << 48000 << all;
    QTest::newRow("a partial frame left out")
        << wav(1, 2, 48000, 16, pcm + le16(7)) << 2 << 48000 << all;
    QTest::newRow("data cut short")
        << wav(1, 1, 44100, 16, pcm).chopped(3) << 1 << 44100 << QVector<qint16>{1, -2};
    QTest::newRow("data size left open, as parecord leaves it")
        << wav(1, 1, 44100, 16, pcm, 0x7fffffff) << 1 << 44100 << all;
    QTest::newRow("8-bit") << wav(1, 1, 44100, 8, pcm) << 0 << 0 << QVector<qint16>();
    QTest::newRow("float") << wav(3, 1, 44100, 32, pcm) << 0 << 0 << QVector<qint16>();
}

void TestSound::desktopReader()
{
    QFETCH(QByteArray, file);
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(QVector<qint16>, samples);
    const auto read = e2e::parseWav16(file);
    QCOMPARE(read.has_value(), channels > 0);
    if (read) {
        QCOMPARE(read->channels, channels);
        QCOMPARE(read->rate, rate);
        QCOMPARE(read->samples, samples);
    }
}

void TestSound::joinPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::newRow("the root folder") << "/" << "/New.wav";
    QTest::newRow("a trailing separator") << "/opt/cantrello/" << "/opt/cantrello/New.wav";
    QTest::newRow("no trailing separator") << "/opt/cantrello" << "/opt/cantrello/New.wav";
    QTest::newRow("a relative folder") << "../share/cantrello" << "../share/cantrello/New.wav";
    QTest::newRow("spaces and quotes") << "/tmp/a b'c" << "/tmp/a b'c/New.wav";
}

void TestSound::joinPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QCOMPARE(Cues::joinPath(folder, "New.wav"), path);
}

// The cues are read beside the executable when they are there, else from the
// installed data folder relative to it.
void TestSound::cuePath_data()
{
    QTest::addColumn<QString>("placed");    // where the test puts the cue, under a scratch root
    QTest::addColumn<QString>("gameDir");   // the executable's folder, under the same root
    QTest::newRow("beside the executable") << "games/" << "games";
    QTest::newRow("beside, the folder given with a separator") << "games/" << "games/";
    QTest::newRow("installed") << "games/" CANTRELLO_DATA_FROM_GAME "/" << "games";
    QTest::newRow("installed, the folder given with a separator")
        << "games/" CANTRELLO_DATA_FROM_GAME "/" << "games/";
}

void TestSound::cuePath()
{
    QFETCH(QString, placed);
    QFETCH(QString, gameDir);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("games"));
    QVERIFY(QDir(root.path()).mkpath(placed));
    for (Cue cue : allCues) {
        const QString file = root.filePath(placed + cueFileName(cue));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString found = Cues::cuePath(root.filePath(gameDir), cue);
        QVERIFY2(!found.contains("//"), qPrintable(found));
        QVERIFY2(QFileInfo(found).exists(), qPrintable(found));
        QCOMPARE(QFileInfo(found).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
    }
}

void TestSound::shippedCues_data()
{
    QTest::addColumn<Cue>("cue");
    for (Cue cue : allCues)
        QTest::newRow(cueFileName(cue)) << cue;
}

void TestSound::shippedCues()
{
    QFETCH(Cue, cue);
    // the build tree keeps its cues beside the game, as a portable copy does
    const QString path = Cues::cuePath(binDir(), cue);
    QCOMPARE(path, binDir() + "/" + cueFileName(cue));
    QVERIFY2(playableWavFile(path.toStdString()), "missing, or not a cue the library plays");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto wav = e2e::parseWav16(file.readAll());
    QVERIFY2(wav, "the cue is not 16-bit PCM");
    QCOMPARE(wav->channels, 1);
    const int rate = wav->rate;
    QVERIFY(rate == 44100 || rate == 48000);
    QVERIFY(wav->seconds() > 0.5 && wav->seconds() <= 3.0);

    const qint16* s = wav->samples.constData();
    const qsizetype n = wav->samples.size();
    int peak = 0;
    for (qsizetype i = 0; i < n; ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    const double peakDb = 20 * std::log10(peak / 32768.0);
    QVERIFY2(peakDb > -2.0 && peakDb < -0.5, qPrintable(QString::number(peakDb)));
    // no click: the first and last samples sit near zero
    QVERIFY(std::abs(s[0]) < 200);
    QVERIFY(std::abs(s[n - 1]) < 200);
    // the padding at the end is silence, at least a quarter second of it
    const qsizetype tail = rate / 4;
    for (qsizetype i = n - tail; i < n; ++i)
        QCOMPARE(s[i], qint16(0));
}

void TestSound::badFilesLoadNothing_data()
{
    QTest::addColumn<QString>("damage");
    for (const QString& damage : support::cueDamages)
        QTest::newRow(qPrintable(damage)) << damage;
}

// The time is logged, not bounded: what this catches is a gate that reads a
// pipe (it waits for ever, and the test's timeout ends it) or loads a huge
// file (the sanitizer build runs out of memory), and any fixed bound would be
// one a loaded machine can miss.
void TestSound::badFilesLoadNothing()
{
    QFETCH(QString, damage);
    if (support::damageIsMoot(damage))
        QSKIP("root reads files whatever their mode");
    QTemporaryDir dir;
    const QString path = dir.filePath("New.wav");
    QVERIFY(support::damageCue(path, damage));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!playableWavFile(path.toStdString()));
    qInfo("%s: rejected in %lld ms", qPrintable(damage), clock.elapsed());
}

// Each cue, as the sound server might pass it on, is still told apart from
// the others by its timbre: later, quieter, through other formats, or
// broken up by the gaps a starved stream leaves.
void TestSound::cuesAreToldApart_data()
{
    QTest::addColumn<Cue>("cue");
    QTest::addColumn<QString>("change");
    for (Cue cue : allCues)
        for (const char* change : {"as it is", "after a second of silence", "12 dB quieter",
                                   "resampled to 48 kHz", "30 ms gaps every 100 ms",
                                   "cut to half a second"})
            QTest::addRow("%s %s", cueFileName(cue), change) << cue << QString(change);
}

void TestSound::cuesAreToldApart()
{
    QFETCH(Cue, cue);
    QFETCH(QString, change);
    int rate = 0;
    QVector<qint16> s = e2e::readWav(binDir() + "/" + cueFileName(cue), &rate);
    QVERIFY(rate > 0);
    if (change == "after a second of silence") {
        s = QVector<qint16>(rate, 0) + s;
    } else if (change == "12 dB quieter") {
        for (qint16& v : s)
            v = qint16(v / 4);
    } else if (change == "resampled to 48 kHz") {
        // as a sound server running at 48 kHz passes it on: linear steps
        QVector<qint16> out(qsizetype(double(s.size()) * 48000 / rate));
        for (qsizetype i = 0; i < out.size(); ++i) {
            const double at = double(i) * rate / 48000;
            const auto j = qsizetype(at);
            const double next = j + 1 < s.size() ? s[j + 1] : s[j];
            out[i] = qint16(std::lround(s[j] + (at - double(j)) * (next - s[j])));
        }
        s = out;
        rate = 48000;
    } else if (change == "30 ms gaps every 100 ms") {
        QVector<qint16> gappy;
        for (qsizetype i = 0; i < s.size(); i += rate / 10) {
            gappy += s.mid(i, rate / 10);
            gappy += QVector<qint16>(rate * 3 / 100, 0);
        }
        s = gappy;
    } else if (change == "cut to half a second") {
        s = s.mid(0, e2e::onset(s) + rate / 2);
    }
    static const auto cues = e2e::cueTimbres(binDir());
    QCOMPARE(cues.size(), qsizetype(std::size(allCues)));
    const e2e::CueMatch match = e2e::identifyCue(s, rate, cues);
    qInfo("%s", qPrintable(match.report()));
    QCOMPARE(match.best, QString(cueFileName(cue)));
    QVERIFY2(match.margin > 5, qPrintable(match.report()));
}

// With no sound server the game is silent, whatever it asks for, and never
// crashes: not even when it ends with cues still on their way.
void TestSound::noSoundServer_data()
{
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("waitForThem");
    QTest::newRow("every cue and some damaged files, dealt with") << 40 << true;
    QTest::newRow("ended with requests still on their way") << 200 << false;
}

void TestSound::noSoundServer()
{
    QFETCH(int, requests);
    QFETCH(bool, waitForThem);
    QTemporaryDir dir;
    QStringList damaged; // every damage in turn
    for (const QString& damage : support::cueDamages) {
        damaged << dir.filePath(damage + ".wav");
        QVERIFY(support::damageCue(damaged.last(), damage));
    }

    // written down on the cues' thread, as requests are dealt with
    QMutex mutex;
    QStringList handled;
    int sounding = 0;
    QString last;
    {
        Cues cues;
        connect(&cues, &Cues::handled, [&](const QString& path, bool on) {
            const QMutexLocker lock(&mutex);
            handled << path;
            sounding += on;
        });
        for (int i = 0; i < requests; ++i) {
            last = i % 5 == 4 ? damaged[i / 5 % damaged.size()]
                              : Cues::cuePath(binDir(), allCues[i % 4]);
            cues.playFile(last);
        }
        // the newest request is always dealt with; those before it may give way
        if (waitForThem)
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    const QMutexLocker lock(&mutex);
                    return !handled.isEmpty() && handled.last() == last;
                }(),
                60000);
    }
    const QMutexLocker lock(&mutex);
    qInfo("%lld of %d requests dealt with before the end", handled.size(), requests);
    QVERIFY(handled.size() <= requests);
    QCOMPARE(sounding, 0);
}

QTEST_GUILESS_MAIN(TestSound)
#include "test_sound.moc"
