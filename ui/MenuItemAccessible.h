// SPDX-License-Identifier: GPL-3.0-or-later
// How screen readers see the items of the game's menus: with their check
// state, checked or not, and with their shortcut keys.
#pragma once

namespace cantrello {

// Once, before the menus are first read; later calls do nothing.
void describeMenuItemsFully();

} // namespace cantrello
