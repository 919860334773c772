// SPDX-License-Identifier: GPL-3.0-or-later
// How screen readers see the items of the game's menus: with their check
// state, checked or not, and with their shortcut keys. Qt 6.8 still offers no
// shortcut keys of its own; see MenuItemInterface for what it does offer.
#pragma once

namespace cantrello {

// Once, before the menus are first read; later calls do nothing.
void describeMenuItemsFully();

} // namespace cantrello
