// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's own interfaces for a box of text share: an editable-text
// widget whose text interface is the interface itself, and whose value is
// the text it shows. Each says for itself how its text is read.
#pragma once

#include <QAccessibleWidget>

namespace cantrello {

class TextInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return text(0, characterCount());
        return QAccessibleWidget::text(t);
    }
    using QAccessibleTextInterface::text;
};

} // namespace cantrello
