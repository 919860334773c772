// SPDX-License-Identifier: GPL-3.0-or-later
// How screen readers see the items of the game's menus: with their shortcut
// keys, and with their check state, checked or not.
//
// Qt's own menu-item interface offers no key binding, so F1 and F2 are never
// spoken; still needed for that as of Qt 6.8, check again on each newer Qt.
// Below Qt 6.8, Qt's own also leaves out that an item can be checked, and its
// bridge to the desktop passes no "checkable" state on either: there an item
// that can be checked says so by its role, a check box, which can go once Qt
// 6.8 is the oldest Qt the game builds with.
#pragma once

#include <QAccessible>

namespace cantrello {

// Installed by adaptForScreenReaders; for the menus isGameMenu accepts only.
extern const QAccessible::InterfaceFactory menuInterfaces;
extern const QAccessible::InterfaceFactory menuItemInterfaces;

} // namespace cantrello
