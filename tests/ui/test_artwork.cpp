// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture: its size, its field green, and that what a lane shows of a
// horse frame is really a horse.
#include "Artwork.h"
#include "Layout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace cantrello;

namespace {
const QColor field = layout::fieldGreen;
// what a lane shows of a horse frame: its top left
const QSize laneWindow =
    layout::Scale::design().toPixels({0, 0, layout::horseWidth, layout::horseHeight}).size();

bool isField(QRgb p) { return qRed(p) == 0 && qGreen(p) == 128 && qBlue(p) == 0; }

int notField(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += !isField(image.pixel(x, y));
    return n;
}

// The note stack with one kind of its elements alone on a transparent
// ground: "<rect x=" the notes' outlines, "<path" their "$10" labels.
QImage notesAlone(const QString& element, qreal ratio)
{
    QFile full(artwork::noteStack().source());
    if (!full.open(QIODevice::ReadOnly))
        return {};
    QTemporaryDir dir;
    QFile part(dir.filePath("part.svg"));
    if (!part.open(QIODevice::WriteOnly))
        return {};
    for (const QByteArray& line : full.readAll().split('\n'))
        if (line.startsWith("<svg") || line.startsWith("</svg") ||
            line.startsWith(element.toLatin1()))
            part.write(line + '\n');
    part.close();
    return Picture(part.fileName(), artwork::noteStackSize).render(ratio);
}

// The device pixels that carry any of the picture's ink.
QList<QPoint> ink(const QImage& image)
{
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                points << QPoint(x, y);
    return points;
}

QRect bounds(const QList<QPoint>& points)
{
    QRect r;
    for (QPoint p : points)
        r |= QRect(p, QSize(1, 1));
    return r;
}
} // namespace

class TestArtwork : public QObject {
    Q_OBJECT
private slots:
    void sizesAndField_data();
    void sizesAndField();
    void horseFrames_data();
    void horseFrames();
    void noteStackHasTenNotes();
    void noteLabelsStayInsideTheirNotes_data();
    void noteLabelsStayInsideTheirNotes();
    void noteLabelsAreFinerAtDoubleDensity();
    void iconSitsInItsMargins_data();
    void iconSitsInItsMargins();
    void windowIconHasItsSizes();
    void highDensityIsRenderedNotUpscaled();
};

void TestArtwork::sizesAndField_data()
{
    QTest::addColumn<QSize>("size");
    for (int h = 1; h <= 3; ++h)
        for (int f = 0; f < 4; ++f)
            QTest::addRow("horse %d frame %d", h, f) << QSize(106, 61);
    QTest::newRow("note stack") << QSize(24, 103);
}

void TestArtwork::sizesAndField()
{
    QFETCH(QSize, size);
    const QString name = QTest::currentDataTag();
    int horse = 0, frame = 0;
    const Picture& picture = std::sscanf(qPrintable(name), "horse %d frame %d", &horse, &frame) == 2
                                 ? artwork::horseFrame(horse, frame)
                                 : artwork::noteStack();
    QCOMPARE(picture.size(), size);
    const QImage image = picture.render(1.0);
    QCOMPARE(image.size(), size);
    // the corners are the field's own green, fully opaque
    for (QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, 0), QPoint(0, size.height() - 1),
                          QPoint(size.width() - 1, size.height() - 1)})
        QCOMPARE(image.pixelColor(corner), field);
}

void TestArtwork::horseFrames_data()
{
    QTest::addColumn<int>("horse");
    QTest::addColumn<QColor>("silks");
    QTest::newRow("brown, magenta rider") << 1 << QColor("#e020c0");
    QTest::newRow("white with spots, navy rider") << 2 << QColor("#14237a");
    QTest::newRow("black, pale yellow rider") << 3 << QColor("#fff3a0");
}

void TestArtwork::horseFrames()
{
    QFETCH(int, horse);
    QFETCH(QColor, silks);
    const QRect shown(QPoint(0, 0), laneWindow);
    QImage frames[4];
    for (int f = 0; f < 4; ++f) {
        frames[f] = artwork::horseFrame(horse, f).render(1.0).convertToFormat(QImage::Format_RGB32);
        const QRect full = frames[f].rect();
        // the horse lies almost wholly in the part a lane shows
        const int inside = notField(frames[f], shown);
        QVERIFY2(inside > 1000, qPrintable(QString::number(inside)));
        QVERIFY(notField(frames[f], full) - inside < inside / 50);
        // its head reaches the right of the shown part, its rider the top
        QVERIFY(notField(frames[f], QRect(66, 5, 14, 14)) > 60);
        QVERIFY(notField(frames[f], QRect(40, 0, 20, 10)) > 30);
    }
    int silksPixels = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 30; x < 60; ++x)
            silksPixels += frames[0].pixelColor(x, y) == silks;
    QVERIFY2(silksPixels > 40, "the rider wears the horse's colours");
    // legs gathered and legs stretched are different pictures
    int differ = 0;
    for (int y = 0; y < laneWindow.height(); ++y)
        for (int x = 0; x < laneWindow.width(); ++x)
            differ += frames[0].pixel(x, y) != frames[1].pixel(x, y);
    QVERIFY2(differ > 150, qPrintable(QString::number(differ)));
}

void TestArtwork::noteStackHasTenNotes()
{
    const QImage notes = artwork::noteStack().render(1.0);
    const auto dark = [&](int x, int y) { return qGray(notes.pixel(x, y)) < 40; };
    for (int i = 0; i < 10; ++i) {
        const int top = 3 + 10 * i;
        // a 19 x 9 outline: left and right edges at x 2 and 20, top and bottom rows
        QVERIFY(dark(2, top + 4));
        QVERIFY(dark(20, top + 4));
        QVERIFY(dark(11, top) || dark(10, top));
        QVERIFY(dark(11, top + 8) || dark(10, top + 8));
        QVERIFY(isField(notes.pixel(1, top + 4)));
        QVERIFY(isField(notes.pixel(21, top + 4)));
        QVERIFY(notField(notes, QRect(4, top + 2, 15, 5)) > 10); // the "$10" inside
    }
}

void TestArtwork::noteLabelsStayInsideTheirNotes_data()
{
    QTest::addColumn<qreal>("ratio");
    for (qreal r : {1.0, 1.5, 2.0})
        QTest::addRow("at %gx", r) << r;
}

void TestArtwork::noteLabelsStayInsideTheirNotes()
{
    // Each label is enclosed by its outline and keeps clear of it by half a
    // design pixel, which is a whole device pixel of field at 2x; at any
    // density it never shares a device pixel with the outline.
    QFETCH(qreal, ratio);
    const QImage outlines = notesAlone("<rect x=", ratio);
    const QImage labels = notesAlone("<path", ratio);
    QVERIFY(!outlines.isNull() && !labels.isNull());
    const int clear = int(ratio / 2);
    const QList<QPoint> labelInk = ink(labels);
    QVERIFY(!labelInk.isEmpty());
    const auto outlineAt = [&](int x, int y) {
        return outlines.rect().contains(x, y) && qAlpha(outlines.pixel(x, y)) > 0;
    };
    for (QPoint p : labelInk) {
        for (int dy = -clear; dy <= clear; ++dy)
            for (int dx = -clear; dx <= clear; ++dx)
                QVERIFY2(!outlineAt(p.x() + dx, p.y() + dy),
                         qPrintable(QString("label at %1, %2 touches the outline at %3, %4")
                                        .arg(p.x())
                                        .arg(p.y())
                                        .arg(p.x() + dx)
                                        .arg(p.y() + dy)));
        // outline on all four sides of it
        bool left = false, right = false, above = false, below = false;
        for (int x = 0; x < outlines.width(); ++x)
            (x < p.x() ? left : right) |= x != p.x() && outlineAt(x, p.y());
        for (int y = 0; y < outlines.height(); ++y)
            (y < p.y() ? above : below) |= y != p.y() && outlineAt(p.x(), y);
        QVERIFY2(left && right && above && below,
                 qPrintable(QString("label at %1, %2 outside its note").arg(p.x()).arg(p.y())));
    }
    // in the same place and of the same size as at 1x, to within a device pixel
    const QRect one = bounds(ink(notesAlone("<path", 1.0)));
    const QRect here = bounds(labelInk);
    for (auto [at, atOne] : {std::pair{here.left(), one.left()},
                             {here.top(), one.top()},
                             {here.right() + 1, one.right() + 1},
                             {here.bottom() + 1, one.bottom() + 1}})
        QVERIFY2(std::abs(at - atOne * ratio) <= 1,
                 qPrintable(QString("%1 against %2 at 1x").arg(at).arg(atOne)));
}

void TestArtwork::noteLabelsAreFinerAtDoubleDensity()
{
    // Drawn for the density, the labels' bends and slants fall across the
    // 2 x 2 device pixels of a 1x pixel; the 1x strokes merely doubled would
    // fill or leave every such block whole.
    const QImage labels = notesAlone("<path", 2.0);
    QVERIFY(!labels.isNull());
    int blocksWithDetail = 0;
    for (int y = 0; y + 1 < labels.height(); y += 2)
        for (int x = 0; x + 1 < labels.width(); x += 2) {
            const QRgb a = labels.pixel(x, y);
            blocksWithDetail += a != labels.pixel(x + 1, y) || a != labels.pixel(x, y + 1) ||
                                a != labels.pixel(x + 1, y + 1);
        }
    // some on every one of the ten notes
    QVERIFY2(blocksWithDetail >= 10 * 10, qPrintable(QString::number(blocksWithDetail)));
}

void TestArtwork::iconSitsInItsMargins_data()
{
    QTest::addColumn<int>("side");
    for (int side : {16, 32, 48, 256})
        QTest::addRow("%d px", side) << side;
}

void TestArtwork::iconSitsInItsMargins()
{
    // Drawn on a grid of 128 units, as the desktop's icon guidelines have
    // it: a green tile with a margin of 12 units on every side, like the
    // icons beside it in a launcher, its frame 4 units wide, and the horse
    // at least 6 units clear of the frame.
    QFETCH(int, side);
    const QImage icon = Picture(artwork::icon().source(), QSize(side, side)).render(1.0);
    QCOMPARE(icon.size(), QSize(side, side));
    const double units = 128.0 / side; // a pixel's width
    const auto fromEdge = [&](int x, int y) {
        return std::min({x, y, side - 1 - x, side - 1 - y});
    };

    int inMargin = 0, brown = 0, nearFrame = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QColor c = icon.pixelColor(x, y);
            // wholly inside the margin
            if ((fromEdge(x, y) + 1) * units <= 12)
                inMargin += c.alpha() != 0;
            brown += c.red() > 90 && c.green() < 110 && c.blue() < 70;
            // between the frame and where the horse may begin; at 16 px a
            // pixel is too coarse to tell
            const double centre = (fromEdge(x, y) + 0.5) * units;
            if (side >= 32 && centre >= 17 && centre <= 21)
                nearFrame += !(c.green() > c.red() + 20 && c.green() > c.blue() + 20);
        }
    QCOMPARE(inMargin, 0);
    QCOMPARE(nearFrame, 0);
    // the tile fills what the margin leaves: opaque at the first pixel
    // wholly inside it, in the middle of each edge
    const int first = int(std::ceil(12 / units));
    const int middle = side / 2;
    for (const QPoint p : {QPoint(first, middle), QPoint(side - 1 - first, middle),
                           QPoint(middle, first), QPoint(middle, side - 1 - first)})
        QVERIFY2(icon.pixelColor(p).alpha() > 250,
                 qPrintable(QString("%1, %2").arg(p.x()).arg(p.y())));
    // bright green above the horse, and a brown horse on it
    const QColor above = icon.pixelColor(middle, int(19 / units));
    QVERIFY(above.green() > 180 && above.red() < 100);
    qInfo("%d px: %d brown pixels", side, brown);
    QVERIFY(brown > side * side / 40);
}

// The window manager picks the size it shows from these; one it does not
// find it scales from another, blurred.
void TestArtwork::windowIconHasItsSizes()
{
    const QIcon icon = artwork::appIcon();
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    const QList<QSize> expected{{16, 16}, {32, 32}, {48, 48}, {64, 64}};
    QCOMPARE(sizes, expected);
    for (const QSize size : expected) {
        // drawn at that size, not left empty
        const QImage image = icon.pixmap(size, 1.0).toImage();
        QCOMPARE(image.size(), size);
        QVERIFY2(image.pixelColor(size.width() / 2, size.height() / 2).alpha() > 250,
                 qPrintable(QString::number(size.width())));
    }
}

void TestArtwork::highDensityIsRenderedNotUpscaled()
{
    const Picture& frame = artwork::horseFrame(2, 1);
    const QPixmap sharp = frame.pixmap(2.0);
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QCOMPARE(sharp.size(), QSize(212, 122));
    QCOMPARE(sharp.deviceIndependentSize().toSize(), QSize(106, 61));
    // a nearest-neighbour blow-up of the 1x frame repeats every pixel in 2 x 2
    // blocks; the real 2x rendering draws finer edges than that
    const QImage one = frame.render(1.0);
    const QImage two = sharp.toImage().convertToFormat(one.format());
    int blocksWithDetail = 0;
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 106; ++x) {
            const QRgb a = two.pixel(2 * x, 2 * y);
            blocksWithDetail += a != two.pixel(2 * x + 1, 2 * y) ||
                                a != two.pixel(2 * x, 2 * y + 1) ||
                                a != two.pixel(2 * x + 1, 2 * y + 1);
        }
    QVERIFY2(blocksWithDetail > 400, qPrintable(QString::number(blocksWithDetail)));
}

QTEST_MAIN(TestArtwork)
#include "test_artwork.moc"
