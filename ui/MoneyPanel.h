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
    // each text on a chip, as Layout.h has it for higher contrast
    void setHighContrast(bool high);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend struct MoneyPanelSeam; // the tests read the gauge it draws

    layout::Scale scale_;
    Gauge gauge_{};
    QLineEdit* figure_;
    bool highContrast_ = false;
};

} // namespace cantrello
