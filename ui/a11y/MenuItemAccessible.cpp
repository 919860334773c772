// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuItemAccessible.h"

#include "GameMenus.h"
#include "InterfaceFactory.h"
#include "Mnemonic.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>

namespace cantrello {

namespace {

// An item of a pop-up menu (see the header for what Qt's own lacks). Without
// the check-box role below Qt 6.8, a screen reader reads the unchecked Sound
// item as a plain "Sound"; from Qt 6.8 on, the state reaches it by itself.
class MenuItemInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemInterface(QAction* action, QMenu* menu) : action_(action), menu_(menu) {}

    bool isValid() const override { return action_ && menu_; }
    QObject* object() const override { return action_; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(menu_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return withoutMnemonic(action_->text());
        if (t == QAccessible::Accelerator)
            return shortcut();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        return menu_->actionGeometry(action_).translated(menu_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override
    {
        if (action_->isSeparator())
            return QAccessible::Separator;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        if (action_->isCheckable())
            return QAccessible::CheckBox;
#endif
        return QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !menu_->isVisible() || !action_->isVisible();
        s.focused = menu_->activeAction() == action_;
        s.disabled = action_->isSeparator() || !action_->isEnabled();
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override
    {
        if (action_->isSeparator())
            return {};
        return {pressAction()};
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && action_->isEnabled())
            action_->trigger();
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name != pressAction() || shortcut().isEmpty())
            return {};
        // as screen readers take it apart: mnemonic, the path to the item
        // through the menus, and the shortcut that reaches it from anywhere
        return {QString(), QString(), shortcut()};
    }

private:
    QString shortcut() const { return action_->shortcut().toString(QKeySequence::NativeText); }

    QPointer<QAction> action_;
    QPointer<QMenu> menu_;
};

// A pop-up menu holding such items: Qt 6.4's own counts among its children
// only what has the role of a menu item, and a screen reader drops an object
// that has no place among its parent's children.
class MenuInterface final : public QAccessibleWidget {
public:
    explicit MenuInterface(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> actions = menu()->actions();
        if (index < 0 || index >= actions.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(actions[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        return int(menu()->actions().indexOf(qobject_cast<QAction*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action && !action->isSeparator() ? QAccessible::queryAccessibleInterface(action)
                                                : nullptr;
    }
    // the menu bar's item that opens it
    QAccessibleInterface* parent() const override
    {
        const QAction* opener = menu()->menuAction();
        for (QObject* owner : opener->associatedObjects()) {
            auto* bar = qobject_cast<QMenuBar*>(owner);
            QAccessibleInterface* barInterface = QAccessible::queryAccessibleInterface(bar);
            for (int i = 0; barInterface && i < barInterface->childCount(); ++i)
                if (QAccessibleInterface* item = barInterface->child(i);
                    item && item->object() == opener)
                    return item;
        }
        return QAccessibleWidget::parent();
    }

private:
    QMenu* menu() const { return static_cast<QMenu*>(widget()); }
};

bool holdsSubmenus(const QMenu* menu)
{
    const QList<QAction*> actions = menu->actions();
    return std::any_of(actions.begin(), actions.end(), [](QAction* a) { return a->menu(); });
}

bool describedFully(const QMenu* menu) { return isGameMenu(menu) && !holdsSubmenus(menu); }

QAccessibleInterface* describeMenu(QMenu* menu)
{
    return describedFully(menu) ? new MenuInterface(menu) : nullptr;
}

QAccessibleInterface* describeItem(QAction* action)
{
    if (action->menu())
        return nullptr; // the title of a menu of its own: Qt's own reads it well
    for (QObject* owner : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner); menu && describedFully(menu))
            return new MenuItemInterface(action, menu);
    return nullptr;
}

} // namespace

const QAccessible::InterfaceFactory menuInterfaces = interfaceFactory<QMenu, describeMenu>;
const QAccessible::InterfaceFactory menuItemInterfaces = interfaceFactory<QAction, describeItem>;

} // namespace cantrello
