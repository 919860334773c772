// SPDX-License-Identifier: GPL-3.0-or-later
#include "UntitledHolder.h"

#include <QEvent>

namespace cantrello {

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
