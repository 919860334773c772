// SPDX-License-Identifier: GPL-3.0-or-later
// The bankroll is a signed 16-bit count of $10 units. Start has no guard, so a
// storm of presses during one race could push it past either limit; every
// change saturates instead of wrapping, so a winner never turns into a loser.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace cantrello {

using Money = std::int16_t;

constexpr Money addMoney(Money money, int delta)
{
    constexpr int lo = std::numeric_limits<Money>::min();
    constexpr int hi = std::numeric_limits<Money>::max();
    return static_cast<Money>(std::clamp(int{money} + delta, lo, hi));
}

// The figure is money x 10 dollars, computed wide enough for any bankroll.
constexpr std::int32_t moneyInDollars(Money money) { return std::int32_t{money} * 10; }

} // namespace cantrello
