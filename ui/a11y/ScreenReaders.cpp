// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenReaders.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstring>

namespace cantrello {

void joinAccessibilityBusAlways()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt's own switch for this, read once when its bridge to the bus starts
    static const char name[] = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, QByteArrayLiteral("1"));
#endif
}

namespace {

QtMessageHandler passedOn = nullptr;

struct Notice {
    QtMsgType type;
    const char* category; // nullptr: any
    const char* opening;
};

// the bridge's words, as the Qt releases we build with print them
constexpr Notice notices[] = {
    {QtWarningMsg, "qt.accessibility.atspi", "Subscription string not handled"},
    {QtWarningMsg, nullptr, "QSpiApplication::keyEventError"},
    {QtWarningMsg, nullptr,
     "QSpiApplication::notifyKeyboardListenerCallback with no queued key called"},
    // a screen reader reading a text through (Orca 48's Say All) asks for
    // each sentence to be scrolled into view
    {QtInfoMsg, nullptr, "AtSpiAdaptor::ScrollSubstringTo doesn"},
    {QtWarningMsg, nullptr, "AtSpiAdaptor::componentInterface does not implement \"ScrollTo\""},
    // Orca 51 first asks for a private connection to the game
    {QtWarningMsg, "qt.accessibility.atspi",
     "AtSpiAdaptor::applicationInterface does not implement \"GetApplicationBusAddress\""},
};

bool isBridgeNotice(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    for (const Notice& notice : notices) {
        const bool inCategory = !notice.category ||
            (context.category && std::strcmp(context.category, notice.category) == 0);
        if (type == notice.type && inCategory && message.startsWith(QLatin1String(notice.opening)))
            return true;
    }
    return false;
}

void dropBridgeNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!isBridgeNotice(type, context, message))
        passedOn(type, context, message);
}

} // namespace

void quietBridgeNotices() { passedOn = qInstallMessageHandler(dropBridgeNotices); }

} // namespace cantrello
