// SPDX-License-Identifier: GPL-3.0-or-later
// The finishing-order draw.
#pragma once

#include "Rules.h"

#include <cstdint>
#include <random>

namespace cantrello {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseedFromClock() = 0;
    virtual double next() = 0; // 0 <= r < 1
};

// Reseeded at every draw from a nanosecond clock mixed with a draw counter, so
// two draws inside one clock tick still get different seeds.
class ClockRandom final : public RandomSource {
public:
    void reseedFromClock() override;
    double next() override;
    std::uint64_t lastSeed() const { return lastSeed_; }

private:
    std::mt19937_64 engine_;
    std::uint64_t draws_ = 0;
    std::uint64_t lastSeed_ = 0;
};

// Three passes, each swapping with a partner drawn from all three positions
// (itself and visited ones included), which is why the six orders are not
// equally likely: 4/27 or 5/27 each.
Places drawPlaces(RandomSource& random);

} // namespace cantrello
