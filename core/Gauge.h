// SPDX-License-Identifier: GPL-3.0-or-later
// The bankroll gauge: up to ten columns of stacked $10 notes, one note a unit.
// A column stands on the panel's floor and shows the top notes of its stack.
#pragma once

#include "Money.h"
#include "Twips.h"

#include <array>

namespace cantrello {

inline constexpr int gaugeColumnCount = 10;

struct GaugeColumn {
    bool visible = false;
    Twips top = 0;
    Twips height = 0;
    bool operator==(const GaugeColumn&) const = default;
};

using Gauge = std::array<GaugeColumn, gaugeColumnCount>;

// Where a column holding k units stands (index k - 1); the last row is a full
// column. The floors differ by a few twips, as the design has them.
inline constexpr std::array<GaugeColumn, 10> gaugeRows{{{true, 4835, 180},
                                                       {true, 4680, 350},
                                                       {true, 4530, 500},
                                                       {true, 4380, 650},
                                                       {true, 4230, 800},
                                                       {true, 4080, 950},
                                                       {true, 3930, 1100},
                                                       {true, 3775, 1230},
                                                       {true, 3635, 1400},
                                                       {true, 3480, 1575}}};

Gauge gaugeFor(Money money);

} // namespace cantrello
