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
// least) warns on the game's standard error of what a screen reader does that
// the bridge cannot serve, though nothing is amiss with the game:
// - every kind of event the screen reader asks to hear that the bridge does
//   not know: Orca 48 asks for "window:destroy", and every game began with
//   "Subscription string not handled";
// - every key the screen reader takes longer than 100 ms to look at (a busy
//   or loaded machine): the bridge then hands the key on unread, as it
//   should, but says "keyEventError", and again when the late answer comes.
// These warnings are dropped; every other message passes as it was.
void quietBridgeNotices();

} // namespace cantrello
