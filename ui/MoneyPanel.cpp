// SPDX-License-Identifier: GPL-3.0-or-later
#include "MoneyPanel.h"

#include "Artwork.h"
#include "Layout.h"

#include <QLineEdit>
#include <QPainter>

namespace cantrello {

namespace {
// the columns' own coordinates: panel twips less the top of a full column
constexpr Twips columnsTop = gaugeRows.back().top - layout::moneyPanel.top;

QRect columnRect(int k, const GaugeColumn& c)
{
    return layout::toPixels({layout::gaugePitch * k, c.top - gaugeRows.back().top,
                             layout::gaugeColumnWidth, c.height});
}
} // namespace

NoteColumns::NoteColumns(QWidget* parent) : QWidget(parent)
{
    setGeometry(layout::toPixels({layout::gaugeLeft, columnsTop,
                                  layout::gaugePitch * (gaugeColumnCount - 1) +
                                      layout::gaugeColumnWidth,
                                  gaugeRows.back().height}));
    // the note stack says nothing a screen reader does not hear from the figure
    setAccessibleName(QString());
}

void NoteColumns::setGauge(const Gauge& gauge)
{
    if (gauge == gauge_)
        return;
    gauge_ = gauge;
    update();
}

void NoteColumns::paintEvent(QPaintEvent*)
{
    // a column shows the top of the note stack, over green; each overlaps
    // its left neighbour by a pixel and lies in front of it
    QPainter painter(this);
    const QPixmap notes = artwork::noteStack().pixmap(devicePixelRatioF());
    for (int k = 0; k < gaugeColumnCount; ++k) {
        if (!gauge_[k].visible)
            continue;
        const QRect r = columnRect(k, gauge_[k]);
        painter.save();
        painter.setClipRect(r);
        painter.fillRect(r, layout::fieldGreen);
        painter.drawPixmap(r.topLeft(), notes);
        painter.restore();
    }
}

MoneyPanel::MoneyPanel(QWidget* parent)
    : QGroupBox(tr("Money"), parent), columns_(new NoteColumns(this)), figure_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("moneyPanel"));
    setGeometry(layout::toPixels(layout::moneyPanel));
    setAutoFillBackground(true);

    // the figure lies in front of the columns, hiding the top of a full fifth
    // and sixth column
    figure_->setObjectName(QStringLiteral("moneyFigure"));
    figure_->setGeometry(layout::toPixels(layout::moneyFigure));
    figure_->setFrame(false);
    figure_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figure_->setFont(layout::font(layout::figurePoints, true));
    figure_->setTextMargins(0, 0, 0, 0);
    QPalette p = figure_->palette();
    p.setColor(QPalette::Base, layout::fieldGreen);
    p.setColor(QPalette::Text, layout::startYellow);
    figure_->setPalette(p);
    figure_->setAutoFillBackground(true);
    figure_->setAccessibleName(tr("Bankroll"));
}

void MoneyPanel::showMoney(Money money)
{
    columns_->setGauge(gaugeFor(money));
    figure_->setText(tr("$%1").arg(moneyInDollars(money)));
}

} // namespace cantrello
