// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpaceInMenus.h"

#include "GameMenus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace cantrello {

namespace {

// On the application, not on each menu: it covers the game's menus however
// late they are made.
class SpaceFilter final : public QObject {
public:
    SpaceFilter() : QObject(qApp) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
            return false;
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu || !isGameMenu(menu))
            return false;
        QAction* item = menu->activeAction();
        if (!item || !item->isCheckable() || !item->isEnabled())
            return false; // Qt's own way for everything else
        // triggered, not merely toggled: what the item says as it is chosen
        // with Enter is said here too; the menu stays open on it
        item->trigger();
        return true;
    }
};

} // namespace

void switchCheckItemsOnSpace() { new SpaceFilter; }

} // namespace cantrello
