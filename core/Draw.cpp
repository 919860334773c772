// SPDX-License-Identifier: GPL-3.0-or-later
#include "Draw.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace cantrello {

void ClockRandom::reseedFromClock()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto nanos = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    // splitmix-style mixing of clock and counter into one well-spread seed
    std::uint64_t z = nanos + 0x9E3779B97F4A7C15ULL * ++draws_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    lastSeed_ = z ^ (z >> 31);
    engine_.seed(lastSeed_);
}

double ClockRandom::next()
{
    return std::generate_canonical<double, 53>(engine_) * (1.0 - 0x1p-53); // keep below 1
}

Places drawPlaces(RandomSource& random)
{
    Places horsePlace{1, 2, 3};
    random.reseedFromClock();
    for (int i = 0; i < 3; ++i) {
        const int a = static_cast<int>(std::floor(random.next() * 3.0)); // 0, 1 or 2
        std::swap(horsePlace[i], horsePlace[std::clamp(a, 0, 2)]);
    }
    return horsePlace;
}

} // namespace cantrello
