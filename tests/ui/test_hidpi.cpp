// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a high-density screen (run with QT_SCALE_FACTOR set): the
// layout keeps its logical pixels, the pictures are drawn for the density
// rather than blown up from 1x, and lines stay one logical pixel wide.
// Screenshots at each density go to CANTRELLO_SHOTS when it is set.
#include "Artwork.h"
#include "BetPanel.h"
#include "Layout.h"
#include "RulesDialog.h"
#include "WindowHarness.h"

#include <QPushButton>
#include <QTest>

#include <cmath>

using namespace cantrello;
using harness::waitForModal;
using harness::Window;

namespace {

qreal ratio() { return qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble(); }

QImage rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// The device pixels of a logical rectangle whose corner lands on whole
// device pixels; its far edges may not, so they are left out.
QRect device(const QRect& logical, qreal r)
{
    return QRect(qRound(logical.x() * r), qRound(logical.y() * r),
                 int(std::floor(logical.width() * r)), int(std::floor(logical.height() * r)));
}

void keepShot(const QPixmap& shot, const QString& name)
{
    const QString out = qEnvironmentVariable("CANTRELLO_SHOTS");
    if (!out.isEmpty())
        QVERIFY(shot.save(QStringLiteral("%1/%2-at-%3x.png").arg(out, name).arg(ratio())));
}

} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT
private slots:
    void layoutKeepsLogicalPixels();
    void picturesAreDrawnForTheDensity_data();
    void picturesAreDrawnForTheDensity();
    void linesStayOneLogicalPixelWide();
};

void TestHighDpi::layoutKeepsLogicalPixels()
{
    Window w;
    QCOMPARE(w->devicePixelRatioF(), ratio());
    QCOMPARE(w->field()->size(), layout::windowClientSize);
    QCOMPARE(w->startButton()->geometry(), QRect(24, 224, 41, 113));
    QCOMPARE(w->betPanel()->geometry(), QRect(88, 208, 249, 137));
    const QPixmap shot = w->grab();
    QCOMPARE(shot.devicePixelRatio(), ratio());
    QCOMPARE(shot.size(), (QSizeF(w->size()) * ratio()).toSize());
    keepShot(shot, "window");

    w->showRules();
    RulesDialog* rules = waitForModal<RulesDialog>();
    QVERIFY(rules);
    QCOMPARE(rules->size(), layout::rulesDialogSize);
    keepShot(rules->grab(), "rules");
    rules->close();
}

void TestHighDpi::picturesAreDrawnForTheDensity_data()
{
    QTest::addColumn<QRect>("rect"); // on the field, in logical pixels
    QTest::addColumn<QString>("picture");
    // both on whole device pixels at 1, 1.5 and 2
    QTest::newRow("horse 3, waiting") << QRect(0, 136, 81, 57) << "horse";
    QTest::newRow("first note column") << QRect(352, 232, 24, 103) << "notes";
}

void TestHighDpi::picturesAreDrawnForTheDensity()
{
    QFETCH(QRect, rect);
    QFETCH(QString, picture);
    const Picture& art = picture == "horse" ? artwork::horseFrame(3, 0) : artwork::noteStack();
    Window w;
    const qreal r = ratio();
    const QImage field = w->field()->grab().toImage();
    const QRect part = device(rect, r);
    const QImage shown = rgb(field.copy(part));
    const QRect sameOfPicture(QPoint(0, 0), part.size());
    // exactly the picture as rendered for this density (the one the game
    // keeps: text in the pictures may come out a shade apart from one
    // rendering to the next)...
    QCOMPARE(shown, rgb(art.pixmap(r).toImage().copy(sameOfPicture)));
    if (r < 2)
        return;
    // ... and not the 1x rendering blown up
    const QImage one = art.pixmap(1.0).toImage();
    const QImage blownUp =
        rgb(one.scaled(one.size() * int(r), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .copy(sameOfPicture));
    QVERIFY(shown != blownUp);
}

void TestHighDpi::linesStayOneLogicalPixelWide()
{
    // the start line, down at logical x 88, covers the device pixels of that
    // logical column and no more
    Window w;
    const qreal r = ratio();
    const QImage field = w->field()->grab().toImage();
    const int row = qRound(100 * r);
    int first = -1, last = -1;
    for (int x = 0; x < qRound(200 * r); ++x)
        if (field.pixelColor(x, row) == layout::startYellow) {
            if (first < 0)
                first = x;
            last = x;
        }
    QCOMPARE(first, int(std::floor(88 * r)));
    QCOMPARE(last, int(std::ceil(89 * r)) - 1);
}

QTEST_MAIN(TestHighDpi)
#include "test_hidpi.moc"
