// A timer in the toolkit's terms: it ticks every Interval ms while Enabled,
// and an Interval of 0 never ticks. Precise timing keeps 220 ms and 230 ms
// lanes apart over a whole race.
#pragma once

#include "Controls.h"

#include <QObject>
#include <QTimer>

namespace vb {

class Timer final : public QObject, public cantrello::Timer {
    Q_OBJECT
public:
    explicit Timer(QObject* parent);

    void setInterval(int milliseconds) override;
    cantrello::VbBool enabled() const override { return cantrello::toVb(enabled_); }
    void setEnabled(bool enabled) override;
    int interval() const { return interval_; }
    bool isTicking() const { return timer_.isActive(); }

signals:
    void tick();

private:
    void apply(bool restart);

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
};

} // namespace vb
