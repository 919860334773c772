// SPDX-License-Identifier: GPL-3.0-or-later
// The rules, in one centred block of text; OK, Enter, Space or Esc closes it.
#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

namespace cantrello {

class RulesDialog final : public QDialog {
    Q_OBJECT
public:
    explicit RulesDialog(QWidget* parent);
    static QString rulesText();

    QTextEdit* text() const { return text_; }
    QPushButton* okButton() const { return ok_; }

private:
    QTextEdit* text_;
    QPushButton* ok_;
};

} // namespace cantrello
