// SPDX-License-Identifier: GPL-3.0-or-later
// Space on a checkable item of the game's menus switches it, as Enter does,
// and leaves the menu open on that item, as desktop menus do.
//
// Qt's menus act on Space only where the style asks for it
// (QStyle::SH_Menu_SpaceActivatesItem), which none of the desktop styles
// does as of Qt 6.8: Space there is taken for a letter and moves on to
// another item, so the Enter a player then presses to confirm the switch
// chooses that item instead (a new game, which throws the bankroll away).
// Check again on each newer Qt; it can go once Qt's menus switch a check
// item on Space by themselves.
#pragma once

namespace cantrello {

// Once the application object exists; for every menu isGameMenu accepts.
void switchCheckItemsOnSpace();

} // namespace cantrello
