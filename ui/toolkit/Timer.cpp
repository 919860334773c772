/*
 * Wraps a QTimer that runs only while enabled with a positive interval; both setters go through
 * apply, which starts or stops it.
 */
#include "Timer.h"

namespace vb {

Timer::Timer(QObject* parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setInterval(int milliseconds)
{
    interval_ = milliseconds;
    apply(true); // a new interval starts a fresh count
}

void Timer::setEnabled(bool enabled)
{
    const bool wasEnabled = enabled_;
    enabled_ = enabled;
    // Enabling a timer that is already running leaves its current count undisturbed.
    apply(!wasEnabled);
}

void Timer::apply(bool restart)
{
    if (!enabled_ || interval_ <= 0) {
        timer_.stop();
        return;
    }
    if (restart || !timer_.isActive())
        timer_.start(interval_);
}

} // namespace vb
