// SPDX-License-Identifier: GPL-3.0-or-later
#include "LateAltPress.h"

#include "GameMenus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSet>

namespace cantrello {

namespace {

// On the application, not on each menu: it covers the game's menus however
// late they are made.
class LateAltFilter final : public QObject {
public:
    LateAltFilter() : QObject(qApp) { qApp->installEventFilter(this); }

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
            // the modifiers of the key that opened the menu: they change only
            // as keys arrive, never as late ones are delivered
            if (QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier))
                altHeldIn_.insert(menu);
            else
                altHeldIn_.remove(menu);
        } else if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
            if (type == QEvent::KeyPress)
                return altHeldIn_.contains(menu); // pressed before the menu opened
            altHeldIn_.remove(menu);              // the next press of Alt is a new one
        }
        return false;
    }

private:
    // only compared, never followed: a menu is always shown before it gets
    // a key, which sets its entry afresh
    QSet<const QObject*> altHeldIn_;
};

} // namespace

void ignoreLateAltPress() { new LateAltFilter; }

} // namespace cantrello
