// SPDX-License-Identifier: GPL-3.0-or-later
#include "LateAltPress.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

namespace cantrello {

namespace {

class LateAltFilter final : public QObject {
public:
    explicit LateAltFilter(QMenu* menu) : QObject(menu) { menu->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // the modifiers of the key that opened the menu: they change only
            // as keys arrive, never as late ones are delivered
            altHeld_ = QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
            break;
        case QEvent::KeyPress:
            if (altHeld_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
                return true; // pressed before the menu opened
            break;
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
                altHeld_ = false; // the next press of Alt is a new one
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool altHeld_ = false;
};

} // namespace

void ignoreLateAltPress(QMenu* menu) { new LateAltFilter(menu); }

} // namespace cantrello
