// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContrastRequest.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <cstring>

namespace cantrello {

namespace {
const QString portal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settings = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString contrast = QStringLiteral("contrast");

// a value as the portal wraps it, once (ReadOne) or twice (Read)
QVariant unwrapped(QVariant value)
{
    // Both callers have already opened the outer QDBusVariant, so a ReadOne answer takes no turn
    // here and a Read answer takes one.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}
} // namespace

ContrastRequest::ContrastRequest(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return; // no session: no desktop to ask
    // Subscribed before asking, so that a change made while the question is still out is not
    // missed.
    bus.connect(portal, portalPath, settings, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    ask("ReadOne");
}

// Returns at once; the answer comes later through the event loop. Only the pointer `method` is
// kept until then, so pass a string literal.
void ContrastRequest::ask(const char* method)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(portal, portalPath, settings, QString::fromLatin1(method));
    call << appearance << contrast;
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, method](QDBusPendingCallWatcher* answer) { answered(answer, method); });
}

void ContrastRequest::answered(QDBusPendingCallWatcher* call, const char* method)
{
    // Not a plain delete: the watcher is still emitting finished while this runs.
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    if (reply.isError()) {
        // a portal before version 2 knows Read alone; any other error (no
        // portal, no such setting) leaves the design as it is
        if (std::strcmp(method, "ReadOne") == 0 &&
            reply.error().type() == QDBusError::UnknownMethod)
            ask("Read");
        // A failed Read ends here too, so there is at most one second try.
        return;
    }
    take(reply.value().variant());
}

void ContrastRequest::settingChanged(const QString& group, const QString& key,
                                     const QDBusVariant& value)
{
    // The signal tells of other settings as well.
    if (group == appearance && key == contrast)
        take(value.variant());
}

void ContrastRequest::take(const QVariant& value)
{
    // Only 1 counts as high: 0, 2 or a value that is no number, which toUInt turns into 0, all
    // give false.
    const bool high = unwrapped(value).toUInt() == 1;
    // Listeners hear of switches alone: 0 followed by 2 emits nothing, 0 followed by 1 emits once.
    if (high == high_)
        return;
    high_ = high;
    emit changed(high_);
}

} // namespace cantrello
