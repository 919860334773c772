// SPDX-License-Identifier: GPL-3.0-or-later
// The Money panel: the bankroll as columns of stacked $10 notes and as a
// dollar figure in front of them.
#pragma once

#include "Gauge.h"
#include "Layout.h"
#include "Money.h"

#include <QGroupBox>

class QLineEdit;

namespace cantrello {

class MoneyPanel final : public QGroupBox {
    Q_OBJECT
public:
    MoneyPanel(const layout::Scale& scale, QWidget* parent);
    void showMoney(Money money);
    QLineEdit* figure() const { return figure_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend struct MoneyPanelSeam; // the tests read the gauge it draws

    layout::Scale scale_;
    Gauge gauge_{};
    QLineEdit* figure_;
};

} // namespace cantrello
