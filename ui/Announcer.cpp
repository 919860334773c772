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

void Announcer::announce(const QString& text)
{
    // a new object each time: screen readers speak a notification as it shows
    delete current_;
    current_ = new Notification(text, host_);
    current_->show();
}

QString Announcer::lastAnnouncement() const
{
    return current_ ? current_->accessibleName() : QString();
}

} // namespace cantrello
