// SPDX-License-Identifier: GPL-3.0-or-later
// The green field: the background, the start box and the three horses where
// the game says they are, each in its current frame.
#pragma once

#include "Layout.h"

#include <QWidget>

#include <array>

namespace cantrello {

class Game;

class RaceField final : public QWidget {
    Q_OBJECT
public:
    RaceField(const Game& game, const layout::Scale& scale, QWidget* parent);
    // Repaint what a lane's horse covered and covers now.
    void laneMoved(int lane);
    // The strides to the finish at the field's width as it is now.
    int finishLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect horseRect(int lane) const;

    const Game& game_;
    layout::Scale scale_;
    std::array<QRect, 3> painted_; // where each horse was last drawn
};

} // namespace cantrello
