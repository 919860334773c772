// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the game hands Qt accessible interfaces of its own. Qt asks the
// installed factories for each class of an object, its own class first, and
// keeps the first interface it gets for the object's whole life; a factory
// that answers nothing leaves the object to Qt's own interface.
// adaptForScreenReaders installs every factory the game has.
#pragma once

#include <QAccessible>

namespace cantrello {

// A factory answering for objects of type T with what `make` builds for
// them; `make` may decline with nullptr.
template <class T, QAccessibleInterface* (*make)(T*)>
QAccessibleInterface* interfaceFactory(const QString&, QObject* object)
{
    T* target = dynamic_cast<T*>(object);
    return target ? make(target) : nullptr;
}

} // namespace cantrello
