// SPDX-License-Identifier: GPL-3.0-or-later
#include "RaceField.h"

#include "Artwork.h"
#include "FocusRing.h"
#include "Game.h"
#include "Layout.h"

#include <QPainter>
#include <QPaintEvent>

namespace cantrello {

RaceField::RaceField(const Game& game, const layout::Scale& scale, QWidget* parent)
    : QWidget(parent), game_(game), scale_(scale)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, layout::fieldGreen);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
    for (int n = 0; n < horseCount; ++n)
        painted_[n] = horseRect(n);
}

QRect RaceField::horseRect(int n) const { return layout::horseRect(n, game_.lane(n), scale_); }

int RaceField::finishLine() const { return layout::finishLine(width(), scale_); }

void RaceField::laneMoved(int n)
{
    const QRect now = horseRect(n);
    update(painted_[n].united(now));
    painted_[n] = now;
}

void RaceField::paintEvent(QPaintEvent* event)
{
    // the field's plain green is the widget's own background, filled by Qt
    QPainter painter(this);
    painter.setClipRegion(event->region());

    // one of the design's pixels wide, through the centres of as many whole
    // pixels, ends included, so a line covers the same pixels at any density
    const int line = scale_.lineWidth();
    painter.setPen(QPen(layout::startYellow, line, Qt::SolidLine, Qt::SquareCap));
    const QPointF centre(line / 2.0, line / 2.0);
    const QPoint corner = scale_.toPixels(layout::startLineX, layout::startBoxFloorY);
    painter.drawLine(QPointF(corner) + centre,
                     QPointF(scale_.toPixels(layout::startLineX, layout::startLineTop)) + centre);
    painter.drawLine(QPointF(corner) + centre,
                     QPointF(scale_.toPixels(0, layout::startBoxFloorY)) + centre);

    // a horse shows the top-left of its frame over green, clipped to its lane box
    const qreal ratio = devicePixelRatioF();
    for (int n = 0; n < horseCount; ++n) {
        const QRect box = horseRect(n);
        if (!event->region().intersects(box))
            continue;
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        painter.fillRect(box, layout::fieldGreen);
        painter.drawPixmap(
            box.topLeft(),
            artwork::horseFrame(n + 1, game_.lane(n).frame).pixmap(ratio, scale_.factor()));
        painter.restore();
    }
    FocusRing::paint(this, painter, scale_);
}

} // namespace cantrello
