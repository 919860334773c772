// SPDX-License-Identifier: GPL-3.0-or-later
// A figure the game shows and the player only reads: a place box or the
// bankroll. It looks and takes the focus like a borderless text box, but
// takes no typing, and screen readers read its text whole.
#pragma once

#include <QLineEdit>

namespace cantrello {

class ReadOnlyDisplay final : public QLineEdit {
    Q_OBJECT
public:
    explicit ReadOnlyDisplay(QWidget* parent);
};

} // namespace cantrello
