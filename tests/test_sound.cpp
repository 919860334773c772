// SPDX-License-Identifier: GPL-3.0-or-later
// The wave reader, sample conversion, the cue stream, where the cues are
// found, the cues we ship, telling cues apart, and the game's cues with no
// sound server at all.
#include "CueFiles.h"
#include "CueStream.h"
#include "Cues.h"
#include "Pcm.h"
#include "Timbre.h"
#include "WavFile.h"
#include "WavLoader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>
#include <unistd.h>

using namespace cantrello;

namespace {

QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}
QByteArray le16(quint16 v) { return le32(v).left(2); }

// A minimal wave file; tag 1 is PCM, 3 float, 2 ADPCM (which we do not play).
QByteArray wav(quint16 tag, quint16 channels, quint32 rate, quint16 bits, const QByteArray& data,
               qint64 declaredData = -1)
{
    const quint16 align = quint16(channels * bits / 8);
    QByteArray fmt =
        le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
    QByteArray body = "WAVE" + QByteArray("fmt ") + le32(16) + fmt + "data" +
                      le32(quint32(declaredData < 0 ? data.size() : declaredData)) + data;
    return "RIFF" + le32(quint32(body.size())) + body;
}

std::optional<WavView> parse(const QByteArray& bytes)
{
    return parseWav({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                     static_cast<std::size_t>(bytes.size())});
}

QString binDir() { return qEnvironmentVariable("CANTRELLO_BIN_DIR"); }

using Sample = WavFormat::Sample;
WavFormat format(Sample sample, int channels, int rate) { return WavFormat{sample, channels, rate}; }

// Samples as bytes, in the given type.
std::vector<std::uint8_t> bytesOf(Sample sample, const QList<double>& values)
{
    std::vector<std::uint8_t> out;
    for (double v : values) {
        std::uint8_t b[4];
        int n = 4;
        switch (sample) {
        case Sample::UInt8:
            b[0] = std::uint8_t(v);
            n = 1;
            break;
        case Sample::Int16: {
            const auto x = std::int16_t(v);
            std::memcpy(b, &x, 2);
            n = 2;
            break;
        }
        case Sample::Int32: {
            const auto x = std::int32_t(v);
            std::memcpy(b, &x, 4);
            break;
        }
        case Sample::Float: {
            const auto x = float(v);
            std::memcpy(b, &x, 4);
            break;
        }
        }
        out.insert(out.end(), b, b + n);
    }
    return out;
}

QList<double> valuesOf(Sample sample, const std::vector<std::uint8_t>& bytes)
{
    QList<double> out;
    const std::size_t size = sample == Sample::UInt8 ? 1 : sample == Sample::Int16 ? 2 : 4;
    for (std::size_t i = 0; i + size <= bytes.size(); i += size) {
        switch (sample) {
        case Sample::UInt8:
            out << bytes[i];
            break;
        case Sample::Int16: {
            std::int16_t x;
            std::memcpy(&x, &bytes[i], 2);
            out << x;
            break;
        }
        case Sample::Int32: {
            std::int32_t x;
            std::memcpy(&x, &bytes[i], 4);
            out << x;
            break;
        }
        case Sample::Float: {
            float x;
            std::memcpy(&x, &bytes[i], 4);
            out << x;
            break;
        }
        }
    }
    return out;
}

QVector<qint16> sine(double hz, int rate, double seconds, double amplitude)
{
    QVector<qint16> s(qsizetype(rate * seconds));
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = qint16(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate)));
    return s;
}

} // namespace

Q_DECLARE_METATYPE(WavFormat)
Q_DECLARE_METATYPE(Cue)

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reader_data();
    void reader();
    void convert_data();
    void convert();
    void resamplingKeepsPitchAndLength_data();
    void resamplingKeepsPitchAndLength();
    void stream_data();
    void stream();
    void joinPath_data();
    void joinPath();
    void cuePath_data();
    void cuePath();
    void shippedCues_data();
    void shippedCues();
    void badFilesLoadNothingQuickly_data();
    void badFilesLoadNothingQuickly();
    void cuesAreToldApart_data();
    void cuesAreToldApart();
    void noSoundServer_data();
    void noSoundServer();
};

void TestSound::initTestCase()
{
    // The game's cues below must find no sound server: none plays on the
    // machine running the tests, and none should be started for them. The
    // player reads this when it first opens a stream, on its audio thread.
    qputenv("PULSE_SERVER", "unix:/nonexistent/cantrello-test/native");
}

void TestSound::reader_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("playable");
    QTest::addColumn<int>("dataSize");
    const QByteArray pcm(400, 'x');
    const QByteArray good = wav(1, 1, 44100, 16, pcm);
    QTest::newRow("16-bit mono") << good << true << 400;
    QTest::newRow("8-bit stereo") << wav(1, 2, 22050, 8, pcm) << true << 400;
    QTest::newRow("float") << wav(3, 1, 48000, 32, pcm) << true << 400;
    QTest::newRow("odd bytes drop the partial frame")
        << wav(1, 1, 44100, 16, QByteArray(401, 'x')) << true << 400;
    QTest::newRow("data cut short plays what is there")
        << good.left(good.size() - 100) << true << 300;
    QTest::newRow("empty") << QByteArray() << false << 0;
    QTest::newRow("truncated header") << good.left(30) << false << 0;
    QTest::newRow("not RIFF") << QByteArray("RIFX") + good.mid(4) << false << 0;
    QTest::newRow("ADPCM") << wav(2, 1, 44100, 4, pcm) << false << 0;
    QTest::newRow("24-bit") << wav(1, 1, 44100, 24, QByteArray(402, 'x')) << false << 0;
    QTest::newRow("no channels") << wav(1, 0, 44100, 16, pcm) << false << 0;
    QTest::newRow("absurd rate") << wav(1, 1, 5, 16, pcm) << false << 0;
    QTest::newRow("no samples") << wav(1, 1, 44100, 16, {}) << false << 0;
    QTest::newRow("huge declared data") << wav(1, 1, 44100, 16, pcm, 0xFFFFFFF0) << true << 400;
    QByteArray hugeFmt = good;
    hugeFmt.replace(16, 4, le32(0xFFFFFFF0));
    QTest::newRow("fmt chunk larger than the file") << hugeFmt << false << 0;
    QByteArray random(5000, 0);
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    QTest::newRow("random bytes") << random << false << 0;
    QTest::newRow("random bytes after a RIFF header") << good.left(12) + random << false << 0;
}

void TestSound::reader()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, playable);
    QFETCH(int, dataSize);
    const auto view = parse(file);
    QCOMPARE(view.has_value(), playable);
    if (view) {
        QCOMPARE(int(view->dataSize), dataSize);
        QVERIFY(view->dataOffset + view->dataSize <= std::size_t(file.size()));
    }
}

// Every cue goes down one stream in one format: small cases worked by hand.
void TestSound::convert_data()
{
    QTest::addColumn<WavFormat>("from");
    QTest::addColumn<QList<double>>("in");
    QTest::addColumn<WavFormat>("to");
    QTest::addColumn<QList<double>>("out");
    const auto mono16 = format(Sample::Int16, 1, 44100);

    QTest::newRow("same format passes through")
        << mono16 << QList<double>{0, 1, -1, 32767, -32768, 1234} << mono16
        << QList<double>{0, 1, -1, 32767, -32768, 1234};
    QTest::newRow("stereo to mono averages")
        << format(Sample::Int16, 2, 44100) << QList<double>{100, 300, -20000, 20000, 8, -7}
        << mono16 << QList<double>{200, 0, 1};
    QTest::newRow("mono to stereo copies")
        << mono16 << QList<double>{5, -7} << format(Sample::Int16, 2, 44100)
        << QList<double>{5, 5, -7, -7};
    QTest::newRow("four channels to two keeps the first two")
        << format(Sample::Int16, 4, 44100) << QList<double>{1, 2, 3, 4} << format(Sample::Int16, 2, 44100)
        << QList<double>{1, 2};
    QTest::newRow("two channels to three: the third is their average")
        << format(Sample::Int16, 2, 44100) << QList<double>{100, 200}
        << format(Sample::Int16, 3, 44100) << QList<double>{100, 200, 150};
    QTest::newRow("8-bit to 16-bit")
        << format(Sample::UInt8, 1, 44100) << QList<double>{0, 128, 255, 64} << mono16
        << QList<double>{-32768, 0, 32512, -16384};
    QTest::newRow("16-bit to 8-bit rounds")
        << mono16 << QList<double>{-32768, 0, 32767, 16384, 100} << format(Sample::UInt8, 1, 44100)
        << QList<double>{0, 128, 255, 192, 128};
    QTest::newRow("float to 16-bit clips and silences NaN")
        << format(Sample::Float, 1, 44100) << QList<double>{0.5, -0.25, 1.5, -2, qQNaN(), qInf()}
        << mono16 << QList<double>{16384, -8192, 32767, -32768, 0, 0};
    QTest::newRow("16-bit to float")
        << mono16 << QList<double>{16384, -32768} << format(Sample::Float, 1, 44100)
        << QList<double>{0.5, -1};
    QTest::newRow("32-bit to 16-bit")
        << format(Sample::Int32, 1, 44100) << QList<double>{1073741824, -2147483648.0, 65536}
        << mono16 << QList<double>{16384, -32768, 1};
    QTest::newRow("doubling the rate interpolates")
        << format(Sample::Int16, 1, 22050) << QList<double>{0, 100, -100} << mono16
        << QList<double>{0, 50, 100, 0, -100, -100};
    QTest::newRow("halving the rate takes every other frame")
        << mono16 << QList<double>{0, 1, 2, 3, 4, 5, 6} << format(Sample::Int16, 1, 22050)
        << QList<double>{0, 2, 4};
    QTest::newRow("three to four")
        << format(Sample::Int16, 1, 33075) << QList<double>{0, 300, 600} << mono16
        << QList<double>{0, 225, 450, 600};
    QTest::newRow("a single frame stays one frame")
        << mono16 << QList<double>{77} << format(Sample::Int16, 1, 8000) << QList<double>{77};
    QTest::newRow("a partial frame is dropped")
        << format(Sample::Int16, 2, 44100) << QList<double>{10, 20, 30} << mono16
        << QList<double>{15};
    QTest::newRow("nothing stays nothing") << mono16 << QList<double>{} << mono16 << QList<double>{};
    QTest::newRow("stereo 48 kHz float to mono 24 kHz 16-bit")
        << format(Sample::Float, 2, 48000) << QList<double>{0.5, 0.5, 0, 0, -0.5, -0.5, 0.25, 0.75}
        << format(Sample::Int16, 1, 24000) << QList<double>{16384, -16384};
}

void TestSound::convert()
{
    QFETCH(WavFormat, from);
    QFETCH(QList<double>, in);
    QFETCH(WavFormat, to);
    QFETCH(QList<double>, out);
    const auto bytes = bytesOf(from.sample, in);
    QCOMPARE(valuesOf(to.sample, convertPcm(bytes, from, to)), out);
}

// A tone through any rate change keeps its pitch and its length, within the
// small error of straight-line interpolation.
void TestSound::resamplingKeepsPitchAndLength_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("22.05 to 44.1 kHz") << 22050 << 44100;
    QTest::newRow("48 to 44.1 kHz") << 48000 << 44100;
    QTest::newRow("44.1 to 48 kHz") << 44100 << 48000;
    QTest::newRow("8 to 44.1 kHz") << 8000 << 44100;
    QTest::newRow("96 to 44.1 kHz") << 96000 << 44100;
}

void TestSound::resamplingKeepsPitchAndLength()
{
    QFETCH(int, from);
    QFETCH(int, to);
    const double hz = 440, seconds = 1.5, amplitude = 20000;
    const QVector<qint16> in = sine(hz, from, seconds, amplitude);
    const auto* p = reinterpret_cast<const std::uint8_t*>(in.constData());
    const auto out = valuesOf(Sample::Int16,
                              convertPcm({p, std::size_t(in.size()) * 2}, format(Sample::Int16, 1, from),
                                         format(Sample::Int16, 1, to)));
    QCOMPARE(out.size(), qsizetype(std::floor(in.size() * double(to) / from)));
    const QVector<qint16> ideal = sine(hz, to, seconds, amplitude);
    double error = 0;
    for (qsizetype i = 0; i < out.size(); ++i)
        error += (out[i] - ideal[i]) * (out[i] - ideal[i]);
    const double relative = std::sqrt(error / out.size()) / (amplitude / std::sqrt(2.0));
    qInfo("rms error %.3f%%", relative * 100);
    QVERIFY2(relative < 0.02, qPrintable(QString::number(relative)));
}

// What the audio sink reads: the cue now playing, and only that.
void TestSound::stream_data()
{
    QTest::addColumn<int>("frameBytes");
    // a script: "cue:<bytes>" replaces the cue, "clear" silences it, "read:<n>"
    // reads up to n bytes; `reads` are what each read returned, in order
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("reads");
    QTest::newRow("a cue read in pieces") << 1 << QStringList{"cue:abcdef", "read:4", "read:4", "read:4"}
                                          << QStringList{"abcd", "ef", ""};
    QTest::newRow("a new cue starts from its beginning, the old one is gone")
        << 1 << QStringList{"cue:aaaaaa", "read:2", "cue:bbbb", "read:10"} << QStringList{"aa", "bbbb"};
    QTest::newRow("replaced before a byte was read")
        << 1 << QStringList{"cue:aaaa", "cue:bb", "read:10"} << QStringList{"bb"};
    QTest::newRow("cleared mid-cue") << 1 << QStringList{"cue:abcd", "read:1", "clear", "read:4"}
                                     << QStringList{"a", ""};
    QTest::newRow("runs dry, then plays the next cue")
        << 1 << QStringList{"cue:ab", "read:8", "read:8", "cue:cd", "read:8"}
        << QStringList{"ab", "", "cd"};
    QTest::newRow("whole frames only") << 4 << QStringList{"cue:abcdefghij", "read:6", "read:6"}
                                       << QStringList{"abcd", "efgh"};
    QTest::newRow("a request smaller than a frame gets nothing")
        << 4 << QStringList{"cue:abcd", "read:3", "read:4"} << QStringList{"", "abcd"};
    QTest::newRow("nothing yet") << 2 << QStringList{"read:16"} << QStringList{""};
}

void TestSound::stream()
{
    QFETCH(int, frameBytes);
    QFETCH(QStringList, script);
    QFETCH(QStringList, reads);
    CueStream stream(frameBytes);
    QSignalSpy announced(&stream, &QIODevice::readyRead);
    QStringList got;
    int cues = 0;
    for (const QString& step : script) {
        const QString arg = step.section(':', 1);
        if (step.startsWith("cue:")) {
            const QByteArray b = arg.toLatin1();
            stream.setCue({b.begin(), b.end()});
            ++cues;
        } else if (step == "clear") {
            stream.clear();
        } else {
            const QByteArray b = stream.read(arg.toInt());
            got << QString::fromLatin1(b);
            // it never ends, or the sink would drain and close its stream
            QVERIFY(!stream.atEnd());
        }
    }
    QCOMPARE(got, reads);
    // every new cue wakes a sink that had run dry
    QCOMPARE(announced.count(), cues);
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
    const auto pcm = loadWav(path);
    QVERIFY2(pcm, "the cue is missing or not a PCM wave file");
    QCOMPARE(pcm->format.sample, WavFormat::Sample::Int16);
    QVERIFY(pcm->format.sampleRate == 44100 || pcm->format.sampleRate == 48000);
    const double seconds = double(pcm->bytes.size()) / pcm->format.bytesPerFrame() / pcm->format.sampleRate;
    QVERIFY(seconds > 0.5 && seconds <= 3.0);

    const auto* s = reinterpret_cast<const qint16*>(pcm->bytes.data());
    const qsizetype n = qsizetype(pcm->bytes.size() / 2);
    int peak = 0;
    for (qsizetype i = 0; i < n; ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    const double peakDb = 20 * std::log10(peak / 32768.0);
    QVERIFY2(peakDb > -2.0 && peakDb < -0.5, qPrintable(QString::number(peakDb)));
    // no click: the first and last samples sit near zero
    QVERIFY(std::abs(s[0]) < 200);
    QVERIFY(std::abs(s[n - 1]) < 200);
    // the padding at the end is silence, at least a quarter second of it
    const qsizetype tail = pcm->format.sampleRate / 4;
    for (qsizetype i = n - tail; i < n; ++i)
        QCOMPARE(s[i], qint16(0));
}

void TestSound::badFilesLoadNothingQuickly_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* k : {"missing", "zero bytes", "truncated header", "random bytes",
                          "unsupported format", "very large", "folder", "unreadable"})
        QTest::newRow(k) << k;
}

void TestSound::badFilesLoadNothingQuickly()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath("New.wav");
    QFile f(path);
    const QByteArray good = wav(1, 1, 44100, 16, QByteArray(4000, 0));
    if (kind == "folder") {
        QVERIFY(QDir(dir.path()).mkdir("New.wav"));
    } else if (kind != "missing") {
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == "truncated header")
            f.write(good.left(20));
        else if (kind == "random bytes")
            f.write(QByteArray(3000, '\x5a'));
        else if (kind == "unsupported format")
            f.write(wav(2, 1, 44100, 4, QByteArray(4000, 0)));
        else if (kind == "very large")
            f.resize(2LL * 1024 * 1024 * 1024); // sparse: costs no disk
        else if (kind == "unreadable")
            f.write(good);
        f.close();
        if (kind == "unreadable") {
            if (geteuid() == 0)
                QSKIP("root reads files whatever their mode");
            QVERIFY(f.setPermissions({}));
        }
    }
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!loadWav(path));
    qInfo("%s: rejected in %lld ms", qPrintable(kind), clock.elapsed());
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
                                   "through 48 kHz stereo float", "30 ms gaps every 100 ms",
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
    } else if (change == "through 48 kHz stereo float") {
        const auto* p = reinterpret_cast<const std::uint8_t*>(s.constData());
        const auto mono = format(Sample::Int16, 1, rate);
        const auto there = convertPcm({p, std::size_t(s.size()) * 2}, mono, format(Sample::Float, 2, 48000));
        const auto back = convertPcm(there, format(Sample::Float, 2, 48000), mono);
        s = QVector<qint16>(qsizetype(back.size() / 2));
        std::memcpy(s.data(), back.data(), back.size());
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
    QTest::newRow("ended with requests still queued") << 200 << false;
}

void TestSound::noSoundServer()
{
    QFETCH(int, requests);
    QFETCH(bool, waitForThem);
    QTemporaryDir dir;
    QFile damaged(dir.filePath("Gallop.wav"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(wav(1, 1, 44100, 16, QByteArray(4000, 0)).left(30));
    damaged.close();

    // counted on the audio thread, as requests are dealt with
    std::atomic<int> handled = 0, sounding = 0;
    {
        Cues cues;
        connect(&cues, &Cues::handled, [&](const QString&, bool on) {
            ++handled;
            sounding += on;
        });
        for (int i = 0; i < requests; ++i) {
            if (i % 5 == 4)
                cues.playFile(damaged.fileName());
            else
                cues.playFile(Cues::cuePath(binDir(), allCues[i % 4]));
        }
        if (waitForThem)
            QTRY_COMPARE_WITH_TIMEOUT(handled.load(), requests, 60000);
    }
    qInfo("%d of %d requests dealt with before the end", handled.load(), requests);
    QCOMPARE(sounding, 0);
}

QTEST_GUILESS_MAIN(TestSound)
#include "test_sound.moc"
