// SPDX-License-Identifier: GPL-3.0-or-later
#include "RulesDialog.h"

#include "FocusRing.h"
#include "Layout.h"
#include "a11y/ReviewableText.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace cantrello {

QString RulesDialog::rulesText()
{
    // the end of the object and the payouts run on without a blank, as written
    return QLatin1Char('\n') + tr("Press F2 To Start a New Game.") + QLatin1String("\n\n") +
           tr("The object of the game is to win $1000. You bet on the order in which the horses "
              "are going to finish the race.") +
           //: follows the sentence before it with no space between
           tr("Correct first place earns you $50, second $20, third $10. The price of each race "
              "is $10. Your Bankroll begins at $200.") +
           QLatin1String("\n\n") + tr("Good Luck!!!");
}

RulesDialog::RulesDialog(QWidget* parent, const layout::Scale& scale)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      text_(new ReviewableText(this)), ok_(new QPushButton(tr("OK"), this)),
      readOut_(*this, rulesText().simplified()) // as it opens, while the focus is on OK
{
    setObjectName(QStringLiteral("rulesDialog"));
    setWindowTitle(tr("Playing Instructions"));
    setFixedSize(scale.toPixels(layout::rulesDialogSize));

    text_->setObjectName(QStringLiteral("rulesText"));
    text_->setAccessibleName(tr("Playing instructions"));
    text_->setGeometry(scale.toPixels(layout::rulesText));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setAcceptRichText(false);
    // Tab and Shift+Tab move between the text and OK, as in any dialog's
    // text field; a tab typed into the rules would only push them under OK
    text_->setTabChangesFocus(true);
    text_->setFont(scale.font(layout::rulesPoints, true));
    // the grey and its ink together: the desktop's text colour, light on a
    // dark desktop, is unreadable on the grey
    QPalette p = text_->palette();
    p.setColor(QPalette::Base, layout::rulesGrey);
    p.setColor(QPalette::Text, layout::rulesInk);
    text_->setPalette(p);
    text_->setAutoFillBackground(true);

    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setGeometry(scale.toPixels(layout::rulesOk));
    ok_->setFont(scale.font(layout::windowPoints, true));
    ok_->setDefault(true); // Enter closes the dialog, as Space and Esc do
    FocusRing::onButton(ok_);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    restart();
}

void RulesDialog::restart()
{
    // written afresh only when it was edited: a screen reader hears of every
    // change to the text
    if (text_->toPlainText() != rulesText()) {
        text_->setPlainText(rulesText());
        QTextCursor cursor(text_->document());
        cursor.select(QTextCursor::Document);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        cursor.mergeBlockFormat(centred);
    }
    // The caret waits at the first line of words, not on the empty line
    // above it: a screen reader reads the caret's line as the player tabs
    // into the text, and an empty one left it saying the text's name alone.
    QTextCursor caret(text_->document());
    while (caret.block().text().isEmpty() && caret.movePosition(QTextCursor::NextBlock)) {
    }
    text_->setTextCursor(caret);
    // from the top, whatever the caret's line: the text runs on below the
    // dialog's edge
    text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->minimum());
    text_->horizontalScrollBar()->setValue(text_->horizontalScrollBar()->minimum());
    ok_->setFocus();
}

void RulesDialog::showEvent(QShowEvent* event)
{
    // every opening is the first: what was typed, selected or scrolled to
    // while it showed last goes, and the caret starts over
    restart();
    QDialog::showEvent(event);
    readOut_.opened();
}

} // namespace cantrello
