// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog kept for the whole game opens where QDialog places it, centred
// over its parent, at every showing.
//
// QDialog centres a dialog as it shows (QDialog::adjustPosition): it works
// out where the window frame's corner goes and moves the widget there, and
// QWidget::move turns that into the client area's corner with the frame
// margins it last learnt. Since Qt 6.3 a dialog is closed as it is done,
// which ends its native window, so each showing has a new one that no window
// manager has framed yet; QWidget keeps the margins it learnt before, or has
// none. Under openbox the first showing, and the second when the margins
// came late, put the client area where the frame belonged: 1 px left and
// 20 px higher than the others, off the centre QDialog means. Seen on Qt 6.4;
// still so as of Qt 6.8. Check again on each newer Qt, and retire this once
// every showing lands in one place without it.
#pragma once

class QDialog;

namespace cantrello {

// Call once, as the dialog is made: at every showing from then on, the
// window manager is asked to put the frame itself where QDialog means it.
void placeWhereQDialogMeans(QDialog& dialog);

} // namespace cantrello
