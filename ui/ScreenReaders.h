// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the game where a screen reader started after it can find it.
#pragma once

namespace cantrello {

// Call before the application object exists. Qt 6.4 asks the desktop once,
// as the application starts, whether assistive technology is on, and never
// follows a later change: a screen reader started after the game would never
// see it. So the game joins the desktop's accessibility bus whenever there is
// one, as it starts or as the bus appears.
void joinAccessibilityBusAlways();

} // namespace cantrello
