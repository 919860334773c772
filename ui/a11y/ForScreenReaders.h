// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the game does for screen readers beyond naming its widgets, but
// for joining the accessibility bus (see ScreenReaders.h), put in place by one
// call as the game's window is built; so a window a test or a tool builds
// gets it just as the player's does. Each adaptation says in its own header
// which Qt behaviour it works around and from which Qt release it can go.
#pragma once

class QWidget;

namespace cantrello {

// Call in the window's constructor, before it makes any widget of its own:
// Qt keeps the first accessible interface it hands out for a widget, and
// hands one out as soon as a widget changes while a screen reader listens.
// The process-wide parts are put in place by the first call alone.
void adaptForScreenReaders(QWidget& window);

} // namespace cantrello
