// SPDX-License-Identifier: GPL-3.0-or-later
// A message box whose words are plain: nothing to select in them.
//
// A selectable message is edited through a text control that reports each
// change to screen readers as a text change of a label, which has no text to
// change for them: Qt 6.8's bridge to the accessibility bus then warns on the
// game's standard error each time the message is set. Still so as of Qt 6.8;
// this can go once Qt's bridge takes a label's text change quietly (a message
// box whose words can be selected is what desktops give by default).
#pragma once

class QMessageBox;

namespace cantrello {

void makeWordsPlain(QMessageBox& box);

} // namespace cantrello
