// SPDX-License-Identifier: GPL-3.0-or-later
// artsheet sheet <out.png>   every picture at 1x and 2x, the part of each
//                            horse frame a lane shows, the note stack, the icons
// artsheet icons <folder>    the icon as <folder>/<n>x<n>/cantrello.png
// artsheet beside <out.png> <icon>...
//                            the icon at 16, 32, 48 and 256 px beside other
//                            icons, on a light and a dark background, as a
//                            launcher or a software store would show them;
//                            an <icon> is an SVG or PNG file, or several PNG
//                            sizes of one icon joined by commas
#include "Artwork.h"
#include "Layout.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

using cantrello::Picture;
namespace art = cantrello::artwork;
namespace layout = cantrello::layout;

namespace {

constexpr int iconSizes[] = {16, 32, 48, 64, 128, 256};
// what a lane shows of a horse frame: its top left
const QSize laneWindow =
    layout::Scale::design().toPixels({0, 0, layout::horseWidth, layout::horseHeight}).size();

QImage device(const Picture& p, qreal ratio)
{
    QImage image = p.render(ratio);
    image.setDevicePixelRatio(1.0); // lay out in device pixels on the sheet
    return image;
}

int writeSheet(const QString& path)
{
    QImage sheet(1100, 1130, QImage::Format_RGB32);
    sheet.fill(QColor(0xe8, 0xe8, 0xe8));
    QPainter p(&sheet);
    p.setPen(Qt::black);
    int y = 10;
    for (int horse = 1; horse <= 3; ++horse) {
        int x = 10;
        p.drawText(x, y + 12, QStringLiteral("horse %1: frames 0-3 at 1x, crop, 2x").arg(horse));
        y += 18;
        for (int frame = 0; frame < 4; ++frame) {
            const Picture& pic = art::horseFrame(horse, frame);
            const QImage one = device(pic, 1.0);
            p.drawImage(x, y, one);
            p.drawImage(x, y + 66, one.copy(QRect(QPoint(0, 0), laneWindow)));
            p.drawImage(x + 112, y, device(pic, 2.0));
            x += 112 + 220;
            if (frame == 1) {
                x = 10;
                y += 130;
            }
        }
        y += 130;
    }
    int x = 10;
    p.drawText(x, y + 12, QStringLiteral("note stack 1x, 2x; icon 16-256"));
    y += 18;
    p.drawImage(x, y, device(art::noteStack(), 1.0));
    p.drawImage(x + 30, y, device(art::noteStack(), 2.0));
    x += 90;
    for (int side : iconSizes) {
        p.drawImage(x, y, device(Picture(art::icon().source(), QSize(side, side)), 1.0));
        x += side + 10;
    }
    p.end();
    return sheet.save(path) ? 0 : 1;
}

int writeIcons(const QString& folder)
{
    for (int side : iconSizes) {
        const QString dir = QStringLiteral("%1/%2x%2").arg(folder).arg(side);
        QDir().mkpath(dir);
        const QImage image = device(Picture(art::icon().source(), QSize(side, side)), 1.0);
        if (!image.save(dir + QStringLiteral("/cantrello.png")))
            return 1;
    }
    return 0;
}

int writeBeside(const QString& path, const QStringList& others)
{
    std::vector<QIcon> neighbours;
    for (const QString& files : others) {
        QIcon icon;
        for (const QString& file : files.split(QLatin1Char(','))) {
            if (!QFileInfo::exists(file)) {
                std::fprintf(stderr, "no such icon: %s\n", qPrintable(file));
                return 1;
            }
            icon.addFile(file);
        }
        neighbours.push_back(icon);
    }
    const int sides[] = {16, 32, 48, 256};
    const int gap = 24;
    const int count = int(neighbours.size()) + 1;
    int height = gap, width = 0;
    for (int side : sides) {
        height += side + gap;
        width = std::max(width, gap + count * (side + gap));
    }
    // the light and dark backgrounds of the common desktop themes
    const QColor backgrounds[] = {QColor(0xfa, 0xfa, 0xfa), QColor(0x24, 0x24, 0x24)};
    QImage sheet(2 * width, height, QImage::Format_RGB32);
    QPainter p(&sheet);
    for (int band = 0; band < 2; ++band) {
        const int left = band * width;
        p.fillRect(left, 0, width, height, backgrounds[band]);
        int y = gap;
        for (int side : sides) {
            int x = left + gap;
            p.drawImage(x, y, device(Picture(art::icon().source(), QSize(side, side)), 1.0));
            for (const QIcon& other : neighbours) {
                x += side + gap;
                // a theme scales its largest picture up where it has none larger
                p.drawPixmap(QRect(x, y, side, side), other.pixmap(QSize(side, side), 1.0));
            }
            y += side + gap;
        }
    }
    p.end();
    return sheet.save(path) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "sheet")
        return writeSheet(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "icons")
        return writeIcons(QString::fromLocal8Bit(argv[2]));
    if (argc >= 3 && QByteArray(argv[1]) == "beside")
        return writeBeside(QString::fromLocal8Bit(argv[2]), app.arguments().mid(3));
    std::fprintf(stderr, "usage: artsheet sheet <out.png> | artsheet icons <folder> | "
                         "artsheet beside <out.png> <icon>...\n");
    return 2;
}
