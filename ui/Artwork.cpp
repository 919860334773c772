// SPDX-License-Identifier: GPL-3.0-or-later
#include "Artwork.h"

#include "Game.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <vector>

namespace cantrello {

Picture::Picture(QString source, QSize logicalSize) : source_(std::move(source)), size_(logicalSize)
{
}

QImage Picture::render(qreal ratio, qreal scale) const
{
    const QSizeF drawn = QSizeF(size_) * scale * ratio;
    const QSize device(static_cast<int>(std::ceil(drawn.width())),
                       static_cast<int>(std::ceil(drawn.height())));
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(source_);
    QPainter painter(&image);
    // at exactly the ratio, not stretched to the whole pixels: a design
    // coordinate lands where the window's own drawing puts it, and an odd
    // size at 1.5x leaves the last device row part covered
    renderer.render(&painter, QRectF(QPointF(0, 0), drawn));
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

QPixmap Picture::pixmap(qreal ratio, qreal scale) const
{
    const QPair<int, int> key(static_cast<int>(std::lround(ratio * 100)),
                              static_cast<int>(std::lround(scale * 1000)));
    auto it = cache_.constFind(key);
    if (it != cache_.constEnd())
        return *it;
    QPixmap pm = QPixmap::fromImage(render(ratio, scale));
    cache_.insert(key, pm);
    return pm;
}

namespace artwork {

const Picture& horseFrame(int horse, int frame)
{
    static const std::vector<Picture> frames = [] {
        std::vector<Picture> all;
        for (int h = 1; h <= horseCount; ++h) {
            for (int f = 0; f < gallopPhases; ++f)
                all.emplace_back(QStringLiteral(":/art/horse%1-%2.svg").arg(h).arg(f),
                                 horseFrameSize);
        }
        return all;
    }();
    return frames.at(static_cast<std::size_t>((horse - 1) * gallopPhases + frame));
}

const Picture& noteStack(bool highContrast)
{
    static const Picture designed(":/art/notes.svg", noteStackSize);
    static const Picture contrast(":/art/notes-contrast.svg", noteStackSize);
    return highContrast ? contrast : designed;
}

const Picture& icon()
{
    static const Picture p(":/icons/cantrello.svg", QSize(16, 16));
    return p;
}

QIcon appIcon()
{
    // the sizes a window manager asks a window for; menus and launchers take
    // the larger ones from the installed icon theme
    QIcon result;
    for (int side : {16, 32, 48, 64}) {
        const Picture sized(icon().source(), QSize(side, side));
        result.addPixmap(sized.pixmap(1.0));
    }
    return result;
}

} // namespace artwork
} // namespace cantrello
