// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameMenuKeys.h"

#include "GameMenus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSet>

namespace cantrello {

namespace {

// On the application, not on each menu: it covers the game's menus however
// late they are made.
class GameMenuKeys final : public QObject {
public:
    GameMenuKeys() : QObject(qApp) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu || !isGameMenu(menu))
            return false;
        if (type == QEvent::Show) {
            noteAltAsShown(menu);
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt)
            return lateAltPress(menu, type);
        if (type == QEvent::KeyPress && key->key() == Qt::Key_Space &&
            key->modifiers() == Qt::NoModifier)
            return switchCheckItem(menu);
        return false;
    }

private:
    // the modifiers of the key that opened the menu: they change only as
    // keys arrive, never as late ones are delivered
    void noteAltAsShown(const QMenu* menu)
    {
        if (QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier))
            altHeldIn_.insert(menu);
        else
            altHeldIn_.remove(menu);
    }

    bool lateAltPress(const QMenu* menu, QEvent::Type type)
    {
        if (type == QEvent::KeyPress)
            return altHeldIn_.contains(menu); // pressed before the menu opened
        altHeldIn_.remove(menu);              // the next press of Alt is a new one
        return false;
    }

    static bool switchCheckItem(QMenu* menu)
    {
        QAction* item = menu->activeAction();
        if (!item || !item->isCheckable() || !item->isEnabled())
            return false; // Qt's own way for everything else
        // triggered, not merely toggled: what the item says as it is chosen
        // with Enter is said here too; the menu stays open on it
        item->trigger();
        return true;
    }

    // only compared, never followed: a menu is always shown before it gets
    // a key, which sets its entry afresh
    QSet<const QObject*> altHeldIn_;
};

} // namespace

void adaptGameMenuKeys() { new GameMenuKeys; }

} // namespace cantrello
