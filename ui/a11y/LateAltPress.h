// SPDX-License-Identifier: GPL-3.0-or-later
// A menu of the game's opened with Alt and its letter stays open when the
// press of that Alt reaches it only afterwards.
//
// With a screen reader on, Qt hands every key to it over the accessibility
// bus and delivers the key only once the screen reader has answered, but acts
// on a shortcut as soon as its key arrives. Alt+G can thus open the Game menu
// before the press of Alt that began it is delivered, and an Alt press closes
// an open menu: the menu shuts again at once and a blind player hears
// nothing. A press of Alt that comes while the Alt held as the menu opened is
// still down can only be that late press, so the menu passes over it.
//
// Still needed as of Qt 6.8, which holds keys for a screen reader in the same
// way; check again on each newer Qt. Orca 48 no longer has Qt hold them, so
// under it the late press does not arise; Orca 43 (Debian 12) does.
#pragma once

namespace cantrello {

// Once the application object exists; for every menu isGameMenu accepts.
void ignoreLateAltPress();

} // namespace cantrello
