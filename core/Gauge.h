// SPDX-License-Identifier: GPL-3.0-or-later
// The bankroll gauge: up to ten columns of stacked $10 notes, one note a unit.
// Every column but the last in use is full; the last holds what is left over.
#pragma once

#include "Money.h"

#include <array>

namespace cantrello {

inline constexpr int gaugeColumnCount = 10;
inline constexpr int notesPerColumn = 10;

// The notes in each column, from the left; 0 leaves a column empty.
using Gauge = std::array<int, gaugeColumnCount>;

Gauge gaugeFor(Money money);

} // namespace cantrello
