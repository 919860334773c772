// SPDX-License-Identifier: GPL-3.0-or-later
// How screen readers see the game's push buttons (Start, OK in the rules and
// in the end-of-game message): as Qt's own interface shows them, but naming
// no key of their own. Qt's own reports Enter as the key of whichever button
// is the default one, Start while it has the focus and OK always, where
// screen readers look for a button's own key, the underlined letter of its
// caption: Orca 48 speaks its last letter, "r", a key that does nothing.
// Enter and Space press any button that has the focus, which a screen
// reader's user knows. Still so as of Qt 6.11; check again on each newer Qt.
#pragma once

#include <QAccessible>

namespace cantrello {

// Installed by adaptForScreenReaders.
extern const QAccessible::InterfaceFactory buttonInterfaces;

} // namespace cantrello
