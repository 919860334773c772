// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gauge.h"

namespace cantrello {

Gauge gaugeFor(Money money)
{
    Gauge gauge{};
    if (money <= 0)
        return gauge;
    const GaugeColumn& full = gaugeRows.back();
    if (money >= 10 * gaugeColumnCount) {
        gauge.fill(full);
        return gauge;
    }
    const int last = (money + 9) / 10;           // columns in use, the last one partial
    const int unitsInLast = money - 10 * (last - 1); // 1..10
    for (int i = 0; i < last - 1; ++i)
        gauge[i] = full;
    gauge[last - 1] = gaugeRows[unitsInLast - 1];
    return gauge;
}

} // namespace cantrello
