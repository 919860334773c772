// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the game where a screen reader started after it can find it.
#pragma once

namespace cantrello {

// Call before the application object exists. Qt 6.4 asks the desktop once,
// as the application starts, whether assistive technology is on, and never
// follows a later change: a screen reader started after the game would never
// see it. So the game joins the desktop's accessibility bus whenever there is
// one, as it starts or as the bus appears. Qt 6.8 follows the change itself,
// and there this does nothing; it can go with Qt 6.4.
void joinAccessibilityBusAlways();

// Call once, early. Qt's bridge to the accessibility bus (Qt 6.4 to 6.8 at
// least) warns on the game's standard error about every kind of event a
// screen reader asks to hear that the bridge does not know: Orca 48 asks for
// "window:destroy", and the game's output filled with "Subscription string
// not handled". Nothing is amiss, the bridge only has no such event to send;
// these warnings are dropped, every other message passes as it was.
void quietUnknownEventSubscriptions();

} // namespace cantrello
