// SPDX-License-Identifier: GPL-3.0-or-later
#include "ForScreenReaders.h"

#include "Announcer.h"
#include "ButtonAccessible.h"
#include "GameMenuKeys.h"
#include "GameMenus.h"
#include "MenuItemAccessible.h"
#include "ReadOnlyDisplay.h"
#include "ReviewableText.h"
#include "ScreenReaders.h"

#include <QAccessible>

namespace cantrello {

void adaptForScreenReaders(QWidget& window)
{
    static const bool installed = [] {
        // after the application object's own factories, which it installs
        // as it is built: Qt asks the factory installed last first
        for (QAccessible::InterfaceFactory factory :
             {displayInterfaces, reviewableTextInterfaces, menuInterfaces, menuItemInterfaces,
              buttonInterfaces})
            QAccessible::installFactory(factory);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QAccessible::installFactory(notificationInterfaces);
#endif
        quietBridgeNotices();
        adaptGameMenuKeys();
        return true;
    }();
    Q_UNUSED(installed);
    claimMenusOf(window);
}

} // namespace cantrello
