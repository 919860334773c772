/*
 * Shows the rules in a modal dialog of fixed size. The constructor lays out the text box and the
 * OK button, then Form_Load fills and centres the text. Both OK and Esc end the caller's exec.
 */
#include "frmInstructBox.h"

#include "toolkit/Twips.h"

#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace cantrello {

// Static, so the text can be had without a dialog. The amounts are literals, not read from the
// game, and vb::text turns each CRLF into a single newline.
QString frmInstructBox::rulesText()
{
    const std::string crlf = "\r\n";
    // the end of the object and the payouts run on without a blank, as written
    return vb::text(crlf + "Press F2 To Start a New Game." + crlf + crlf +
                    "The object of the game is to win $1000. You bet on the order in which the "
                    "horses are going to finish the race." +
                    "Correct first place earns you $50, second $20, " +
                    "third $10. The price of each race is $10. Your Bankroll begins at $200." +
                    crlf + crlf + "Good Luck!!!");
}

frmInstructBox::frmInstructBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName("frmInstructBox");
    setWindowTitle(QStringLiteral("Playing Instructions"));
    setModal(true);
    setFixedSize(clientSize);

    // taller than the dialog: its lower part is cut off by the bottom edge
    txtInstruct = new QTextEdit(this);
    txtInstruct->setObjectName("txtInstruct");
    txtInstruct->setAccessibleName(QStringLiteral("Playing instructions"));
    vb::place(txtInstruct, 0, 0, 5535, 6015);
    txtInstruct->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtInstruct->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtInstruct->setAcceptRichText(false);
    txtInstruct->setFont(vb::sansSerif(9.75, true));
    vb::setBackColor(txtInstruct, vb::lightGrey);

    // Created after the text box, which covers its place, and so drawn in front of it.
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName("cmdOK");
    vb::place(cmdOK, 2160, 2640, 1245, 525);
    cmdOK->setFont(vb::sansSerif(8.25, true));
    // Push buttons in a QDialog are auto-default unless told otherwise, which lets Enter press
    // them.
    cmdOK->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    Form_Load();
    cmdOK->setFocus();
}

void frmInstructBox::Form_Load()
{
    txtInstruct->setPlainText(rulesText());
    // Alignment belongs to each paragraph, so the whole document is selected, after the text is
    // set. This separate cursor leaves the box's visible selection alone.
    QTextCursor cursor(txtInstruct->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
}

} // namespace cantrello
