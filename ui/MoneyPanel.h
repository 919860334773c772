// SPDX-License-Identifier: GPL-3.0-or-later
// The Money panel: the bankroll as columns of stacked $10 notes and as a
// dollar figure in front of them.
#pragma once

#include "Gauge.h"
#include "Money.h"

#include <QGroupBox>

class QLineEdit;

namespace cantrello {

// The note columns, painted from the gauge the game computed.
class NoteColumns final : public QWidget {
    Q_OBJECT
public:
    explicit NoteColumns(QWidget* parent);
    void setGauge(const Gauge& gauge);
    const Gauge& gauge() const { return gauge_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Gauge gauge_{};
};

class MoneyPanel final : public QGroupBox {
    Q_OBJECT
public:
    explicit MoneyPanel(QWidget* parent);
    void showMoney(Money money);
    QLineEdit* figure() const { return figure_; }
    NoteColumns* columns() const { return columns_; }

private:
    NoteColumns* columns_;
    QLineEdit* figure_;
};

} // namespace cantrello
