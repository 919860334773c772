// SPDX-License-Identifier: GPL-3.0-or-later
// The Bets panel: six boxes, each spelling out one finishing order in the
// horses' colours, with a radio button on top of each box to choose it.
#pragma once

#include "Layout.h"
#include "Rules.h"

#include "a11y/SilentTitleGroupBox.h"

class QButtonGroup;
class QAbstractButton;
class QStyle;

namespace cantrello {

class BetPanel final : public SilentTitleGroupBox {
    Q_OBJECT
public:
    BetPanel(const layout::Scale& scale, QWidget* parent);
    void select(int bet);
    int selected() const;
    QAbstractButton* button(int bet) const;
    // each text on a chip, as Layout.h has it for higher contrast
    void setHighContrast(bool high);
    // "first", "second" or "third", and a whole order spelled out with them
    static QString ordinal(Place place);
    static QString orderName(const Places& order);

signals:
    void betSelected(int bet);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // the panel's title, and its name for screen readers
    static QString heading();

    layout::Scale scale_;
    QButtonGroup* group_;
    QStyle* circles_ = nullptr; // the circles' style when they grow
    bool highContrast_ = false;
};

} // namespace cantrello
