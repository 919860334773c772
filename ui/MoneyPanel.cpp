// SPDX-License-Identifier: GPL-3.0-or-later
#include "MoneyPanel.h"

#include "Artwork.h"
#include "FocusRing.h"
#include "Layout.h"
#include "a11y/ReadOnlyDisplay.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace cantrello {

MoneyPanel::MoneyPanel(const layout::Scale& scale, QWidget* parent)
    : QGroupBox(tr("Money"), parent), scale_(scale), figure_(new ReadOnlyDisplay(this))
{
    setObjectName(QStringLiteral("moneyPanel"));
    setGeometry(scale_.toPixels(layout::moneyPanel));
    setAutoFillBackground(true);

    // the figure lies in front of the columns, hiding the top of a full fifth
    // and sixth column
    figure_->setObjectName(QStringLiteral("moneyFigure"));
    figure_->setGeometry(scale_.toPixels(layout::moneyFigure));
    figure_->setFrame(false);
    figure_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figure_->setFont(scale_.font(layout::figurePoints, true));
    figure_->setTextMargins(0, 0, 0, 0);
    setHighContrast(false);
    figure_->setAutoFillBackground(true);
    figure_->setAccessibleName(tr("Bankroll"));
}

void MoneyPanel::setHighContrast(bool high)
{
    highContrast_ = high;
    QPalette p = figure_->palette();
    p.setColor(QPalette::Base, high ? layout::figureChip : layout::fieldGreen);
    p.setColor(QPalette::Text, layout::startYellow);
    figure_->setPalette(p);
    update();
}

void MoneyPanel::showMoney(Money money)
{
    figure_->setText(tr("$%1").arg(moneyInDollars(money)));
    const Gauge gauge = gaugeFor(money);
    if (gauge == gauge_)
        return;
    gauge_ = gauge;
    update();
}

void MoneyPanel::paintEvent(QPaintEvent* event)
{
    if (highContrast_) {
        // the title's chip, under the title the group box draws
        QPainter chip(this);
        QStyleOptionGroupBox box;
        initStyleOption(&box);
        chip.fillRect(
            style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, this),
            layout::titleChip);
    }
    QGroupBox::paintEvent(event);
    // a column shows the top of the note stack over green, standing on the
    // panel's floor; each overlaps its left neighbour by a pixel, in front
    QPainter painter(this);
    const QPixmap notes =
        artwork::noteStack(highContrast_).pixmap(devicePixelRatioF(), scale_.factor());
    for (int k = 0; k < gaugeColumnCount; ++k) {
        if (gauge_[k] == 0)
            continue;
        const QRect r = layout::gaugeColumnRect(k, gauge_[k], scale_);
        painter.save();
        painter.setClipRect(r);
        painter.fillRect(r, layout::fieldGreen);
        painter.drawPixmap(r.topLeft(), notes);
        painter.restore();
    }
    FocusRing::paint(this, painter, scale_);
}

} // namespace cantrello
