// SPDX-License-Identifier: GPL-3.0-or-later
// The game's terms with the desktop's accessibility bus: joined whenever
// there is one, and no warnings of what the bridge to it cannot serve.
#pragma once

namespace cantrello {

// Call before the application object exists: the one piece of the game's
// screen-reader support that cannot wait for adaptForScreenReaders, as Qt
// reads this switch while it builds the application object. Qt 6.4 asks the
// desktop once, as the application starts, whether assistive technology is
// on, and never follows a later change: a screen reader started after the
// game would never see it. So the game joins the desktop's accessibility bus
// whenever there is one, as it starts or as the bus appears. From Qt 6.8 on,
// Qt follows the change itself and this does nothing; it can go once Qt 6.8
// is the oldest Qt the game builds with.
void joinAccessibilityBusAlways();

// Called by adaptForScreenReaders. Qt's bridge to the accessibility bus
// warns on the game's standard error of what a screen reader does that the
// bridge cannot serve, though nothing is amiss with the game:
// - every kind of event the screen reader asks to hear that the bridge does
//   not know: Orca 48 asks for "window:destroy", and every game began with
//   "Subscription string not handled";
// - every key the screen reader takes longer than 100 ms to look at (a busy
//   or loaded machine): the bridge then hands the key on unread, as it
//   should, but says "keyEventError", and again when the late answer comes;
// - every sentence a screen reader asks to scroll into view as it reads a
//   text through (Orca 48's Say All): Qt 6.8's bridge says it cannot take
//   the kind of scrolling into account, or that it has no "ScrollTo";
// - the private connection to the game that Orca 51 asks for first
//   ("GetApplicationBusAddress", which no Qt up to 6.11 offers): Orca then
//   talks to the game over the accessibility bus, as every older Orca does.
// These warnings are dropped; every other message passes as it was. Still
// needed as of Qt 6.11, whose bridge warns the same; check again on each
// newer Qt.
void quietBridgeNotices();

} // namespace cantrello
