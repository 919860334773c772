// The window on a high-density screen (run with QT_SCALE_FACTOR set): the
// layout keeps its logical pixels and the pictures are drawn for the density,
// not blown up from their 1x renderings.
#include "Artwork.h"
#include "frmHorse.h"

#include <QApplication>
#include <QTest>

using namespace cantrello;

namespace {
// Of the 2 x 2 device-pixel blocks behind each logical pixel, how many hold
// more than one colour. A nearest-neighbour blow-up has none.
int blocksWithDetail(const QImage& image)
{
    int n = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb a = image.pixel(x, y);
            n += a != image.pixel(x + 1, y) || a != image.pixel(x, y + 1) ||
                 a != image.pixel(x + 1, y + 1);
        }
    return n;
}
} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT
private slots:
    void layoutKeepsLogicalPixels();
    void horsesAreDrawnForTheDensity();
};

void TestHighDpi::layoutKeepsLogicalPixels()
{
    const qreal ratio = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    frmHorse f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.devicePixelRatioF(), ratio);
    QCOMPARE(f.client()->size(), frmHorse::clientSize);
    QCOMPARE(f.Command1->geometry(), QRect(24, 224, 41, 113));
    QCOMPARE(f.Pic[0]->geometry(), QRect(352, 232, 25, 105));
    QCOMPARE(f.scaleWidth(), 9135.f);
    const QPixmap shot = f.grab();
    QCOMPARE(shot.devicePixelRatio(), ratio);
    const QString out = qEnvironmentVariable("CANTRELLO_SHOTS");
    if (!out.isEmpty())
        shot.save(QStringLiteral("%1/window-at-%2x.png").arg(out).arg(ratio));
}

void TestHighDpi::horsesAreDrawnForTheDensity()
{
    const qreal ratio = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    frmHorse f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QImage horse = f.Picture[0]->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(horse.size(), (QSizeF(81, 57) * ratio).toSize());
    if (ratio < 2)
        return;
    // the same part of the frame, blown up from 1x with nearest neighbours
    const QImage one = artwork::horseFrame(1, 0).render(1.0).copy(0, 0, 81, 57);
    const QImage blownUp = one.scaled(one.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                               .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(blocksWithDetail(blownUp), 0);
    const int detail = blocksWithDetail(horse);
    qInfo("2 x 2 blocks with finer detail than a blow-up: %d of %d", detail, 81 * 57);
    QVERIFY(detail > 300);
    // and along the horse's outline the two differ pixel for pixel
    int differ = 0;
    for (int y = 0; y < horse.height(); ++y)
        for (int x = 0; x < horse.width(); ++x)
            differ += horse.pixel(x, y) != blownUp.pixel(x, y);
    QVERIFY(differ > 500);
}

QTEST_MAIN(TestHighDpi)
#include "test_hidpi.moc"
