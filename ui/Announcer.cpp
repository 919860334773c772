// SPDX-License-Identifier: GPL-3.0-or-later
#include "Announcer.h"

#include <QAccessibleWidget>

namespace cantrello {

namespace {
QAccessibleInterface* notificationInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("cantrello::Notification") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}
} // namespace

Notification::Notification(const QString& text, QWidget* parent) : QWidget(parent)
{
    setAccessibleName(text);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
}

Announcer::Announcer(QWidget* host) : QObject(host), host_(host)
{
    static const bool installed = [] {
        QAccessible::installFactory(notificationInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

namespace {
// enough for every announcement one moment of the game makes
constexpr std::size_t keptNotifications = 4;
} // namespace

void Announcer::announce(const QString& text)
{
    // a new object each time: screen readers speak a notification as it shows
    auto* notification = new Notification(text, host_);
    shown_.emplace_back(notification);
    notification->show();
    while (shown_.size() > keptNotifications) {
        delete shown_.front();
        shown_.pop_front();
    }
}

QString Announcer::lastAnnouncement() const
{
    return !shown_.empty() && shown_.back() ? shown_.back()->accessibleName() : QString();
}

} // namespace cantrello
