// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gauge.h"

namespace cantrello {

Gauge gaugeFor(Money money)
{
    Gauge gauge{};
    if (money <= 0)
        return gauge;
    if (money >= notesPerColumn * gaugeColumnCount) {
        gauge.fill(notesPerColumn);
        return gauge;
    }
    const int last = (money + notesPerColumn - 1) / notesPerColumn; // columns in use
    for (int i = 0; i < last - 1; ++i)
        gauge[i] = notesPerColumn;
    gauge[last - 1] = money - notesPerColumn * (last - 1); // 1..10
    return gauge;
}

} // namespace cantrello
