// SPDX-License-Identifier: GPL-3.0-or-later
// The field is laid out in twips, 15 to a logical pixel. Horses move in twips
// so that strides of 400 do not drift through pixel rounding; this is the one
// place where twips and pixels meet.
#pragma once

#include <cmath>

namespace cantrello {

using Twips = float;

inline constexpr int twipsPerPixel = 15;

inline int toPixels(Twips twips) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }
constexpr Twips toTwips(int pixels) { return static_cast<Twips>(pixels * twipsPerPixel); }

} // namespace cantrello
