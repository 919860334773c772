// The wave reader, the cues we ship, and how the player treats bad files.
#include "CuePlayer.h"
#include "WavFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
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

} // namespace

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void reader_data();
    void reader();
    void shippedCues_data();
    void shippedCues();
    void badFilesPlayNothingQuickly_data();
    void badFilesPlayNothingQuickly();
};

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

void TestSound::shippedCues_data()
{
    QTest::addColumn<QString>("name");
    for (const char* n : {"New.wav", "Gallop.wav", "Win.wav", "Won.wav"})
        QTest::newRow(n) << n;
}

void TestSound::shippedCues()
{
    QFETCH(QString, name);
    WavView view;
    const auto samples = CuePlayer::loadSamples(binDir() + "/" + name, &view);
    QVERIFY2(samples, "the cue is missing or not a PCM wave file");
    QCOMPARE(view.format.sample, WavFormat::Sample::Int16);
    QVERIFY(view.format.sampleRate == 44100 || view.format.sampleRate == 48000);
    QVERIFY(view.seconds() > 0.5 && view.seconds() <= 3.0);

    const auto* s = reinterpret_cast<const qint16*>(samples->constData());
    const qsizetype n = samples->size() / 2;
    int peak = 0;
    for (qsizetype i = 0; i < n; ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    const double peakDb = 20 * std::log10(peak / 32768.0);
    QVERIFY2(peakDb > -2.0 && peakDb < -0.5, qPrintable(QString::number(peakDb)));
    // no click: the first and last samples sit near zero
    QVERIFY(std::abs(s[0]) < 200);
    QVERIFY(std::abs(s[n - 1]) < 200);
    // the padding at the end is silence, at least a quarter second of it
    const qsizetype tail = view.format.sampleRate / 4;
    for (qsizetype i = n - tail; i < n; ++i)
        QCOMPARE(s[i], qint16(0));
}

void TestSound::badFilesPlayNothingQuickly_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* k : {"missing", "zero bytes", "truncated header", "random bytes",
                          "unsupported format", "very large", "folder", "unreadable"})
        QTest::newRow(k) << k;
}

void TestSound::badFilesPlayNothingQuickly()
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
    WavView view;
    QVERIFY(!CuePlayer::loadSamples(path, &view));
    CuePlayer player;
    player.play(path);
    QVERIFY(!player.isPlaying());
    qInfo("%s: rejected in %lld ms", qPrintable(kind), clock.elapsed());
}

QTEST_GUILESS_MAIN(TestSound)
#include "test_sound.moc"
