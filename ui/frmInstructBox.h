// The rules, in one centred block of text; OK or Esc closes the dialog.
#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

namespace cantrello {

class frmInstructBox final : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize clientSize{370, 222};
    static QString rulesText();

    explicit frmInstructBox(QWidget* parent);

    QTextEdit* txtInstruct;
    QPushButton* cmdOK;

private:
    void Form_Load();
};

} // namespace cantrello
