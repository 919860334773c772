// SPDX-License-Identifier: GPL-3.0-or-later
// Which menus are the game's: those in the menu bar of a window handed to
// adaptForScreenReaders, however late they join it. What the game changes
// about menus for screen readers applies to these alone, so that a menu of
// Qt's or of a library in the same process keeps Qt's own behaviour.
#pragma once

class QMenu;
class QWidget;

namespace cantrello {

void claimMenusOf(QWidget& window);
bool isGameMenu(const QMenu* menu);

} // namespace cantrello
