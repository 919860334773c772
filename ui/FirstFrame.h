// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a function once, just after a widget has been painted for the first
// time: work that can wait (the start-up cue and the sound stack behind it)
// then never delays the first frame. The benchmarks time the first frame by it
// too.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace cantrello {

class FirstFrame final : public QObject {
public:
    FirstFrame(QWidget* widget, std::function<void()> then)
        : QObject(widget), then_(std::move(then))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // queued: the frame is flushed to the screen first
            QTimer::singleShot(0, this, [this] {
                then_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace cantrello
