// SPDX-License-Identifier: GPL-3.0-or-later
// The rules, in one centred block of text; OK, Enter, Space or Esc closes it.
// Closing hides it: each showing starts afresh, with the rules as written and
// the focus on OK.
#pragma once

#include "Layout.h"
#include "a11y/ReadOutOnOpening.h"

#include <QDialog>

class QPushButton;
class QTextEdit;

namespace cantrello {

class RulesDialog final : public QDialog {
    Q_OBJECT
public:
    // at the size the desktop's font gives the game, unless told another
    RulesDialog(QWidget* parent, const layout::Scale& scale);
    static QString rulesText();

    QTextEdit* text() const { return text_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // the rules as written, centred, nothing selected, from the top, and
    // the focus on OK
    void restart();

    QTextEdit* text_;
    QPushButton* ok_;
    ReadOutOnOpening readOut_;
};

} // namespace cantrello
