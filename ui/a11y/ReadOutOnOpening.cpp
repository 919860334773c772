// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadOutOnOpening.h"

#include <QAccessible>
#include <QDialog>

namespace cantrello {

ReadOutOnOpening::ReadOutOnOpening(QDialog& dialog, const QString& words)
    : dialog_(dialog), words_(words)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    dialog_.setAccessibleDescription(words_);
#endif
}

void ReadOutOnOpening::opened() const
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent words(&dialog_, words_);
    QAccessible::updateAccessibility(&words);
#endif
}

} // namespace cantrello
