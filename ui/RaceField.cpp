// SPDX-License-Identifier: GPL-3.0-or-later
#include "RaceField.h"

#include "Artwork.h"
#include "Game.h"
#include "Layout.h"

#include <QPainter>
#include <QPaintEvent>

namespace cantrello {

RaceField::RaceField(const Game& game, QWidget* parent) : QWidget(parent), game_(game)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, layout::fieldGreen);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
    for (int n = 0; n < horseCount; ++n)
        painted_[n] = horseRect(n);
}

QRect RaceField::horseRect(int n) const { return layout::horseRect(n, game_.lane(n)); }

int RaceField::finishLine() const { return layout::finishLine(width()); }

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

    // one logical pixel wide through the pixel centres, ends included, so a
    // line covers the same pixels at any density
    painter.setPen(QPen(layout::startYellow, 1, Qt::SolidLine, Qt::SquareCap));
    const QPointF centre(0.5, 0.5);
    const QPoint corner = layout::toPixels(layout::startLineX, layout::startBoxFloorY);
    painter.drawLine(QPointF(corner) + centre,
                     QPointF(layout::toPixels(layout::startLineX, layout::startLineTop)) + centre);
    painter.drawLine(QPointF(corner) + centre, QPointF(layout::toPixels(0, layout::startBoxFloorY)) + centre);

    // a horse shows the top-left of its frame over green, clipped to its lane box
    const qreal ratio = devicePixelRatioF();
    for (int n = 0; n < horseCount; ++n) {
        const QRect box = horseRect(n);
        if (!event->region().intersects(box))
            continue;
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        painter.fillRect(box, layout::fieldGreen);
        painter.drawPixmap(box.topLeft(), artwork::horseFrame(n + 1, game_.lane(n).frame).pixmap(ratio));
        painter.restore();
    }
}

} // namespace cantrello
