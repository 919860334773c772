// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

namespace cantrello {

namespace {
// on the window, not on each menu: a menu is the game's from the moment it
// joins the bar, before anything can ask how screen readers see it
constexpr char claimed[] = "cantrelloMenusForScreenReaders";
} // namespace

void claimMenusOf(QWidget& window) { window.setProperty(claimed, true); }

bool isGameMenu(const QMenu* menu)
{
    for (QObject* owner : menu->menuAction()->associatedObjects())
        if (auto* bar = qobject_cast<QMenuBar*>(owner);
            bar && bar->window()->property(claimed).toBool())
            return true;
    return false;
}

} // namespace cantrello
