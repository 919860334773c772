// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusRing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <vector>

namespace cantrello {

namespace {

// Where a ring runs: the rectangle round its outer edge, and its two bands'
// width. The outer band is black, the inner yellow: round a control the
// yellow lies nearer the control, inside the field's edge nearer its middle.
struct Ring {
    QRect outer;
    int band;

    QRegion bandFrom(const QRect& edge) const
    {
        return QRegion(edge) - QRegion(edge.adjusted(band, band, -band, -band));
    }
    QRegion outerBand() const { return bandFrom(outer); }
    QRegion innerBand() const { return bandFrom(outer.adjusted(band, band, -band, -band)); }
};

// the ring round a control, `control` in its container's coordinates
Ring around(const QRect& control, const layout::Scale& scale)
{
    const int band = scale.lineWidth(layout::focusRingBand);
    const int out = scale.lineWidth(layout::focusRingGap) + 2 * band;
    return {control.adjusted(-out, -out, out, out), band};
}

// the ring inside the edge of an area
Ring inside(const QRect& area, const layout::Scale& scale)
{
    const int gap = scale.lineWidth(layout::focusRingGap);
    return {area.adjusted(gap, gap, -gap, -gap), scale.lineWidth(layout::focusRingBand)};
}

void fill(QPainter& painter, const QRegion& region, const QColor& colour)
{
    // whole logical pixels, filled without blending: the same pure colour
    // on every device pixel at any ratio
    for (const QRect& part : region)
        painter.fillRect(part, colour);
}

// Paints a button's ring after the button has drawn itself.
class ButtonRing final : public QObject {
public:
    explicit ButtonRing(QAbstractButton* button) : QObject(button), button_(button)
    {
        button->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != button_ || event->type() != QEvent::Paint)
            return false;
        // the button's own drawing first, then the ring over it, within the
        // same paint event
        button_->removeEventFilter(this);
        QCoreApplication::sendEvent(button_, event);
        button_->installEventFilter(this);
        if (button_->hasFocus() && button_->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            QPainter painter(button_);
            const Ring ring = inside(button_->rect(), layout::Scale::design());
            fill(painter, ring.outerBand(), layout::focusRingOuter);
            fill(painter, ring.innerBand(), layout::focusRingInner);
        }
        return true;
    }

private:
    QAbstractButton* button_;
};

} // namespace

void FocusRing::onButton(QAbstractButton* button) { new ButtonRing(button); }

FocusRing::FocusRing(QWidget* window, const layout::Scale& scale)
    : QObject(window), window_(window), scale_(scale)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        repaintRing(old);
        repaintRing(now);
    });
}

bool FocusRing::shown(const QWidget* control)
{
    return control->hasFocus() && control->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void FocusRing::paint(QWidget* container, QPainter& painter, const layout::Scale& scale)
{
    std::vector<Ring> rings;
    if (shown(container))
        rings.push_back(inside(container->rect(), scale));
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && shown(child))
            rings.push_back(around(child->geometry(), scale));
    for (const Ring& ring : rings) {
        fill(painter, ring.outerBand(), layout::focusRingOuter);
        fill(painter, ring.innerBand(), layout::focusRingInner);
    }
}

void FocusRing::repaintRing(QWidget* control) const
{
    if (!control || control->window() != window_)
        return;
    const Ring within = inside(control->rect(), scale_);
    control->update(within.outerBand() + within.innerBand());
    QWidget* container = control->parentWidget();
    if (container && container != window_)
        container->update(around(control->geometry(), scale_).outer);
}

} // namespace cantrello
