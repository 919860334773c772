// SPDX-License-Identifier: GPL-3.0-or-later
// Words a screen reader reads out each time a dialog opens, while the focus
// goes to one of its buttons: the rules, read as their dialog opens on OK.
//
// Below Qt 6.8 they are the dialog's description, which screen readers read
// with the dialog's name as it opens. Orca 48 reads a dialog's description
// twice, and from Qt 6.8 on Qt has announcements, so there the dialog's
// Announcer, the game's one way of announcing, says them as it shows
// instead. The description can go once Qt 6.8 is the oldest Qt the game
// builds with.
#pragma once

#include <QString>

class QDialog;

namespace cantrello {

class Announcer;

class ReadOutOnOpening {
public:
    ReadOutOnOpening(QDialog& dialog, const QString& words);
    // Call at the end of the dialog's showEvent.
    void opened() const;

private:
    Announcer* announcer_ = nullptr; // the dialog's, from Qt 6.8 on
    QString words_;
};

} // namespace cantrello
