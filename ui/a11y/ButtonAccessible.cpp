// SPDX-License-Identifier: GPL-3.0-or-later
#include "ButtonAccessible.h"

#include "InterfaceFactory.h"
#include "Mnemonic.h"

#include <QAccessibleWidget>
#include <QPushButton>

namespace cantrello {

namespace {

class ButtonInterface final : public QAccessibleWidget {
public:
    explicit ButtonInterface(QPushButton* button) : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Accelerator:
            return {};
        case QAccessible::Name:
            if (const QString name = widget()->accessibleName(); !name.isEmpty())
                return name;
            return withoutMnemonic(button()->text());
        default:
            return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        s.defaultButton = button()->isDefault();
        return s;
    }

    // QAccessibleActionInterface: pressed as Qt's own presses it, and
    // focused; neither with a key
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (!widget()->isEnabled())
            return;
        if (name == pressAction())
            button()->animateClick();
        else
            QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

QAccessibleInterface* describeButton(QPushButton* button) { return new ButtonInterface(button); }

} // namespace

const QAccessible::InterfaceFactory buttonInterfaces =
    interfaceFactory<QPushButton, describeButton>;

} // namespace cantrello
