// SPDX-License-Identifier: GPL-3.0-or-later
#include "BetPanel.h"

#include "FocusRing.h"
#include "Layout.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>

namespace cantrello {

namespace {

// The application's style, but for a radio button's circle, drawn at a size
// of its own.
class GrownCircles final : public QProxyStyle {
public:
    explicit GrownCircles(int side)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), side_(side)
    {
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight)
            return side_;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int side_;
};

} // namespace

QString BetPanel::ordinal(Place place)
{
    switch (place) {
    case 1:
        return tr("first");
    case 2:
        return tr("second");
    default:
        return tr("third");
    }
}

QString BetPanel::orderName(const Places& order)
{
    return tr("Horse 1 %1, horse 2 %2, horse 3 %3")
        .arg(ordinal(order[0]), ordinal(order[1]), ordinal(order[2]));
}

BetPanel::BetPanel(const layout::Scale& scale, QWidget* parent)
    : SilentTitleGroupBox(heading(), parent), scale_(scale), group_(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("betPanel"));
    setGeometry(scale_.toPixels(layout::betPanel));
    setAutoFillBackground(true);
    // The circles grow with the desktop's font, as the boxes round them do;
    // the style draws them at its own size otherwise, and follows the
    // fonts' dots per inch by itself.
    const int circle = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this);
    if (const int grown = scale_.styleSize(circle); grown != circle) {
        circles_ = new GrownCircles(grown);
        circles_->setParent(this);
    }
    // A circle is filled with the palette's base and marked in its text
    // colour: a dark desktop's would turn the circles dark grey on the green
    // and the chosen one's mark a light dot.
    QPalette circles = palette();
    circles.setColor(QPalette::Base, layout::betCircleFill);
    circles.setColor(QPalette::Text, layout::betCircleMark);
    for (int bet = 0; bet < betCount; ++bet) {
        auto* button = new QRadioButton(this);
        button->setObjectName(QStringLiteral("bet%1").arg(bet + 1));
        button->setPalette(circles);
        if (circles_)
            button->setStyle(circles_);
        const layout::Twips height =
            bet == 0 ? layout::firstBetButtonHeight : layout::betButtonSide;
        button->setGeometry(scale_.toPixels({layout::betButtonLeft + layout::betPitch * bet,
                                             layout::betButtonTop, layout::betButtonSide, height}));
        button->setAccessibleName(orderName(betOrders[bet]));
        button->setFocusPolicy(Qt::ClickFocus); // until it is the chosen one
        button->installEventFilter(this);       // for the arrow keys
        group_->addButton(button, bet);
    }
    connect(group_, &QButtonGroup::idClicked, this, &BetPanel::betSelected);
    // Tab reaches the chosen bet and the arrow keys the others, as in any
    // group of radio buttons; Qt would stop on the first or the last button
    // of the group, chosen or not
    connect(group_, &QButtonGroup::buttonToggled, this, [](QAbstractButton* b, bool checked) {
        b->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    });
}

void BetPanel::select(int bet)
{
    if (QAbstractButton* b = group_->button(bet))
        b->setChecked(true);
}

int BetPanel::selected() const { return group_->checkedId(); }

QAbstractButton* BetPanel::button(int bet) const { return group_->button(bet); }

QString BetPanel::heading() { return tr("Bets"); }

bool BetPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The arrow keys walk the bets in their order, round from the last to
    // the first and back. Qt would pick the nearest button in the key's
    // direction, and the first bet's button, shorter than the others, threw
    // Up and Down off.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        step = -1;
        break;
    default:
        return false;
    }
    const int from = group_->id(qobject_cast<QAbstractButton*>(watched));
    if (from < 0)
        return false;
    QAbstractButton* next = group_->button((from + step + betCount) % betCount);
    next->click(); // chosen, and the game told, as by a click
    next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void BetPanel::setHighContrast(bool high)
{
    highContrast_ = high;
    setTitleChip(high ? layout::titleChip : QColor());
}

void BetPanel::paintEvent(QPaintEvent* event)
{
    SilentTitleGroupBox::paintEvent(event);
    QPainter painter(this);
    // one of the design's pixels wide through the centres of whole pixels,
    // as on the field
    const int line = scale_.lineWidth();
    painter.setPen(QPen(palette().color(QPalette::WindowText), line, Qt::SolidLine, Qt::SquareCap));
    const QPointF centre(line / 2.0, line / 2.0);
    for (int bet = 0; bet < betCount; ++bet) {
        const layout::Twips offset = layout::betPitch * bet;
        const QPointF corners[] = {
            QPointF(scale_.toPixels(layout::betBoxLeft + offset, layout::betBoxTop)) + centre,
            QPointF(scale_.toPixels(layout::betBoxRight + offset, layout::betBoxTop)) + centre,
            QPointF(scale_.toPixels(layout::betBoxRight + offset, layout::betBoxBottom)) + centre,
            QPointF(scale_.toPixels(layout::betBoxLeft + offset, layout::betBoxBottom)) + centre};
        for (int side = 0; side < 4; ++side)
            painter.drawLine(corners[side], corners[(side + 1) % 4]);
    }
    // plain green around each button's round indicator, over the frame's tint
    for (QAbstractButton* button : group_->buttons())
        painter.fillRect(button->geometry(), layout::fieldGreen);
    // each row names a horse's place, in that horse's colour
    for (int bet = 0; bet < betCount; ++bet) {
        for (int horse = 0; horse < horseCount; ++horse) {
            const QRect cell = scale_.toPixels({layout::betDigitLeft + layout::betPitch * bet,
                                                layout::betDigitTop[horse], layout::betDigitWidth,
                                                layout::betDigitHeight});
            // over the frame's tint
            painter.fillRect(cell,
                             highContrast_ ? layout::horseDigitChip[horse] : layout::fieldGreen);
            painter.setPen(layout::horseColour[horse]);
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop,
                             QString::number(betOrders[bet][horse]));
        }
    }
    FocusRing::paint(this, painter, scale_);
}

} // namespace cantrello
