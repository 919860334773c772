// SPDX-License-Identifier: GPL-3.0-or-later
// How large the game stands on a desktop: it grows and shrinks with the
// desktop's font within bounds, takes the design's size for settings no
// desktop means, and never outgrows the room it is given.
#include "Layout.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace cantrello;
using layout::Scale;

namespace {
QFont inPoints(qreal points)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    return f;
}

QFont inPixels(int pixels)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    return f;
}

// the size of a font the scale made, in pixels at the dots per inch it is for
qreal pixelsOf(const QFont& font, qreal dpi)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() * dpi / 72 : font.pixelSize();
}
} // namespace

class TestScale : public QObject {
    Q_OBJECT
private slots:
    // a broken setting must not reach Qt as a font of no size
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^QFont"))); }

    void desktopHeldInBounds_data();
    void desktopHeldInBounds();
    void fitsTheRoom_data();
    void fitsTheRoom();
};

void TestScale::desktopHeldInBounds_data()
{
    QTest::addColumn<QFont>("general");
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<int>("windowTextPixels"); // the window's 8.25-pt text, 11 px designed

    QTest::newRow("9 pt at 96 dpi, the design's") << inPoints(9) << 96.0 << 1.0 << 11;
    QTest::newRow("15 pt") << inPoints(15) << 96.0 << 15.0 / 9 << 18;
    QTest::newRow("9 pt at 144 dpi") << inPoints(9) << 144.0 << 1.5 << 16;
    QTest::newRow("24 px") << inPixels(24) << 96.0 << 2.0 << 22;
    QTest::newRow("28 pt") << inPoints(28) << 96.0 << 28.0 / 9 << 34;
    // too small to read: no smaller than three quarters of the design
    QTest::newRow("0.5 pt") << inPoints(0.5) << 96.0 << 0.75 << 8;
    QTest::newRow("1 px") << inPixels(1) << 96.0 << 0.75 << 8;
    // dots per inch no screen has: the design's size
    QTest::newRow("1 dpi") << inPoints(9) << 1.0 << 1.0 << 11;
    QTest::newRow("10000 dpi") << inPoints(9) << 10000.0 << 1.0 << 11;
    QTest::newRow("0 dpi") << inPoints(9) << 0.0 << 1.0 << 11;
    QTest::newRow("NaN dpi") << inPoints(9) << qQNaN() << 1.0 << 11;
}

void TestScale::desktopHeldInBounds()
{
    QFETCH(QFont, general);
    QFETCH(qreal, dpi);
    QFETCH(qreal, factor);
    QFETCH(int, windowTextPixels);
    const Scale scale = Scale::forFont(general, dpi);
    QCOMPARE(scale.factor(), factor);
    // the window and its text at the design's size times the factor
    QCOMPARE(scale.toPixels(layout::windowClientSize),
             QSize(qRound(609 * factor), qRound(355 * factor)));
    const qreal fontDpi = dpi >= Scale::minDpi && dpi <= Scale::maxDpi ? dpi : dpi > 0 ? dpi : 96;
    QCOMPARE(qRound(pixelsOf(scale.font(layout::windowPoints, false), fontDpi)), windowTextPixels);
    // the menu bar's titles, from a desktop's menu font as large as its
    // general one, never smaller than the window's text is allowed
    const int menuPixels = qRound(pixelsOf(scale.menuBarFont(general), fontDpi));
    QVERIFY2(menuPixels >= 8, qPrintable(QString::number(menuPixels)));
    if (factor == 1 && general.pointSizeF() == 9)
        QCOMPARE(menuPixels, 11);
}

void TestScale::fitsTheRoom_data()
{
    QTest::addColumn<qreal>("points"); // the desktop's general font at 96 dpi
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("window"); // the design's 609 x 355, as it fits

    QTest::newRow("room to spare") << 9.0 << QSize(1024, 700) << QSize(609, 355);
    QTest::newRow("grown, room to spare") << 15.0 << QSize(1366, 700) << QSize(1015, 592);
    QTest::newRow("exactly the room") << 15.0 << QSize(1015, 592) << QSize(1015, 592);
    QTest::newRow("28 pt, held by the height") << 28.0 << QSize(1350, 634) << QSize(1088, 634);
    QTest::newRow("28 pt, held by the width") << 28.0 << QSize(1000, 768) << QSize(1000, 583);
    QTest::newRow("200 pt") << 200.0 << QSize(1008, 440) << QSize(756, 440);
    // a screen smaller than the design: smaller than the bounds allow
    QTest::newRow("smaller than the design") << 9.0 << QSize(400, 300) << QSize(400, 233);
    QTest::newRow("no room at all") << 9.0 << QSize(-40, -60) << QSize(1, 1);
}

void TestScale::fitsTheRoom()
{
    QFETCH(qreal, points);
    QFETCH(QSize, room);
    QFETCH(QSize, window);
    const Scale scale = Scale::forFont(inPoints(points), 96).fittedInto(room, {609, 355});
    QCOMPARE(scale.toPixels(QSize(609, 355)), window);
    // every text still a pixel at least
    QVERIFY(scale.font(layout::windowPoints, false).pointSizeF() > 0);
}

QTEST_MAIN(TestScale)
#include "test_scale.moc"
