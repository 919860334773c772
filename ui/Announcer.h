// SPDX-License-Identifier: GPL-3.0-or-later
// Tells a screen reader what just happened without moving the focus: each
// announcement is a fresh notification object appearing on the window, which
// screen readers speak as it shows. It takes no space and draws nothing.
// A screen reader reads a notification on its own time, after it showed, so
// one is kept until a few newer ones have shown: two announcements made in
// one moment are both heard.
#pragma once

#include <QPointer>
#include <QWidget>

#include <deque>

namespace cantrello {

class Notification final : public QWidget {
    Q_OBJECT
public:
    Notification(const QString& text, QWidget* parent);
};

class Announcer final : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QWidget* host);
    void announce(const QString& text);
    QString lastAnnouncement() const;

private:
    QWidget* host_;
    std::deque<QPointer<Notification>> shown_; // oldest first
};

} // namespace cantrello
