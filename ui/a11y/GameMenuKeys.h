// SPDX-License-Identifier: GPL-3.0-or-later
// Two keys in the game's menus that Qt handles in a way a keyboard or
// screen-reader player is let down by; one filter on the application takes
// both, for every menu isGameMenu accepts, however late it is made.
//
// A late Alt press. With a screen reader on, Qt hands every key to it over
// the accessibility bus and delivers the key only once the screen reader has
// answered, but acts on a shortcut as soon as its key arrives. Alt+G can
// thus open the Game menu before the press of Alt that began it is
// delivered, and an Alt press closes an open menu: the menu shut again at
// once and a blind player heard nothing. A press of Alt that comes while the
// Alt held as the menu opened is still down can only be that late press, so
// the menu passes over it. Still so as of Qt 6.8, which holds keys for a
// screen reader in the same way; Orca 48 no longer has Qt hold them, so under
// it the late press does not arise; Orca 43 (Debian 12) does.
//
// Space on a check item. Qt's menus act on Space only where the style asks
// for it (QStyle::SH_Menu_SpaceActivatesItem), which none of the desktop
// styles does as of Qt 6.8: Space there is taken for a letter and moves on
// to another item, so the Enter a player then presses to confirm the switch
// chooses that item instead (a new game, which throws the bankroll away).
// Here Space switches a checkable item, as Enter does, and leaves the menu
// open on it, as desktop menus do.
//
// Check both again on each newer Qt; each part can go once Qt does the same
// by itself.
#pragma once

namespace cantrello {

// Once the application object exists.
void adaptGameMenuKeys();

} // namespace cantrello
