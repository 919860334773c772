// SPDX-License-Identifier: GPL-3.0-or-later
#include "UntitledHolder.h"

#include "InterfaceFactory.h"

#include <QAccessibleWidget>
#include <QEvent>

namespace cantrello {

namespace {

class HolderInterface final : public QAccessibleWidget {
public:
    explicit HolderInterface(QWidget* holder) : QAccessibleWidget(holder) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* describe(UntitledHolder* holder) { return new HolderInterface(holder); }

} // namespace

const QAccessible::InterfaceFactory holderInterfaces = interfaceFactory<UntitledHolder, describe>;

UntitledHolder::UntitledHolder(QWidget* box) : QWidget(box)
{
    // a click between the controls is not taken here: a widget passes on
    // the mouse events it does not handle, so the box still gets it
    setGeometry(box->rect());
    box->installEventFilter(this);
}

bool UntitledHolder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

} // namespace cantrello
