// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenReaders.h"

#include <QByteArray>
#include <QtGlobal>

namespace cantrello {

void joinAccessibilityBusAlways()
{
    // Qt's own switch for this, read once when its bridge to the bus starts
    static const char name[] = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, QByteArrayLiteral("1"));
}

} // namespace cantrello
