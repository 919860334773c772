// SPDX-License-Identifier: GPL-3.0-or-later
// The game speaks the desktop's language where it has a translation, and Qt's
// own texts (the OK of a message box) follow it.
#pragma once

class QLocale;

namespace cantrello {

void installTranslations(const QLocale& locale);

} // namespace cantrello
