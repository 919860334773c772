// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of the game: what a race costs and pays, how fast each place
// runs, and which order each bet names.
#pragma once

#include "Money.h"

#include <array>
#include <cstdint>

namespace cantrello {

using Place = std::int16_t;           // 1, 2 or 3
using Places = std::array<Place, 3>;  // the place of horse 1, 2 and 3

inline constexpr int horseCount = 3;
inline constexpr int betCount = 6;

namespace rules {
inline constexpr Money startMoney = 20;
inline constexpr Money goalMoney = 100;
inline constexpr int racePrice = 1;
// indexed by place 1..3
inline constexpr std::array<int, 4> placePayout{0, 5, 2, 1};
// the time between two strides of the horse that comes in at each place
inline constexpr std::array<int, 4> laneIntervalMs{0, 200, 220, 230};
} // namespace rules

// Which place each bet names for horses 1, 2 and 3.
inline constexpr std::array<Places, betCount> betOrders{
    {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}}};

} // namespace cantrello
