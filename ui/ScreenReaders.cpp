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

void dropUnknownSubscriptions(QtMsgType type, const QMessageLogContext& context,
                              const QString& message)
{
    if (type == QtWarningMsg && context.category &&
        std::strcmp(context.category, "qt.accessibility.atspi") == 0 &&
        message.startsWith(QLatin1String("Subscription string not handled")))
        return;
    passedOn(type, context, message);
}

} // namespace

void quietUnknownEventSubscriptions()
{
    static const bool installed = [] {
        passedOn = qInstallMessageHandler(dropUnknownSubscriptions);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace cantrello
