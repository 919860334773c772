// SPDX-License-Identifier: GPL-3.0-or-later
// Tells a screen reader what just happened without moving the focus. It takes
// no space and draws nothing.
//
// From Qt 6.8 on, each announcement is Qt's own announcement event, which
// reaches the screen reader as the accessibility bus's announcement signal.
// Qt 6.4 has no such event: below Qt 6.8 each announcement is a fresh
// notification object appearing on the window, which screen readers speak as
// it shows, given the notification role by an accessible interface of the
// game's. A screen reader reads a notification on its own time, after it
// showed, so one is kept until a few newer ones have shown: two announcements
// made in one moment are both heard. The notifications and their interface
// can go once Qt 6.8 is the oldest Qt the game builds with.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include <deque>

namespace cantrello {

class Announcer final : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QWidget* host);
    void announce(const QString& text);
    QString lastAnnouncement() const;

private:
    QWidget* host_;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    std::deque<QPointer<QWidget>> shown_; // notifications, oldest first
#else
    QString last_;
#endif
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Installed by adaptForScreenReaders.
extern const QAccessible::InterfaceFactory notificationInterfaces;
#endif

} // namespace cantrello
