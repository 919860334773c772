// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadOutOnOpening.h"

#include "Announcer.h"

#include <QDialog>

namespace cantrello {

ReadOutOnOpening::ReadOutOnOpening(QDialog& dialog, const QString& words) : words_(words)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    dialog.setAccessibleDescription(words_);
#else
    announcer_ = new Announcer(&dialog);
#endif
}

void ReadOutOnOpening::opened() const
{
    // Null below Qt 6.8, where the constructor gave the dialog its description and made no
    // Announcer, so this call then does nothing.
    if (announcer_)
        announcer_->announce(words_);
}

} // namespace cantrello
