// SPDX-License-Identifier: GPL-3.0-or-later
#include "SilentTitleGroupBox.h"

#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace cantrello {

SilentTitleGroupBox::SilentTitleGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(parent), title_(title)
{
    setAccessibleName(title);
}

void SilentTitleGroupBox::setTitleChip(const QColor& chip)
{
    titleChip_ = chip;
    update();
}

void SilentTitleGroupBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox box;
    initStyleOption(&box);
    box.text = title_;
    box.subControls |= QStyle::SC_GroupBoxLabel;

    // The frame apart, drawn for no widget in particular: a style may ask
    // the widget itself whether it has a title (Fusion does, and draws the
    // frame of an untitled box higher up, over where the title goes).
    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(box);
    frame.features = box.features;
    frame.lineWidth = box.lineWidth;
    frame.midLineWidth = box.midLineWidth;
    frame.rect = style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxFrame, this);
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, nullptr);

    box.subControls &= ~QStyle::SC_GroupBoxFrame;
    if (titleChip_.isValid())
        painter.fillRect(
            style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, this),
            titleChip_);
    painter.drawComplexControl(QStyle::CC_GroupBox, box);
}

} // namespace cantrello
