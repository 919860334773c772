// SPDX-License-Identifier: GPL-3.0-or-later
#include "Announcer.h"

#include "InterfaceFactory.h"

#include <QAccessibleWidget>

namespace cantrello {

Announcer::Announcer(QWidget* host) : QObject(host), host_(host) {}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void Announcer::announce(const QString& text)
{
    last_ = text;
    QAccessibleAnnouncementEvent event(host_, text);
    QAccessible::updateAccessibility(&event);
}

QString Announcer::lastAnnouncement() const { return last_; }

#else

namespace {

class Notification final : public QWidget {
public:
    Notification(const QString& text, QWidget* parent) : QWidget(parent)
    {
        setAccessibleName(text);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
    }
};

QAccessibleInterface* describe(Notification* notification)
{
    return new QAccessibleWidget(notification, QAccessible::Notification);
}

// enough for every announcement one moment of the game makes
constexpr std::size_t keptNotifications = 4;

} // namespace

const QAccessible::InterfaceFactory notificationInterfaces =
    interfaceFactory<Notification, describe>;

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

#endif

} // namespace cantrello
