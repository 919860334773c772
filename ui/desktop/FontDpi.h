// SPDX-License-Identifier: GPL-3.0-or-later
// The dots per inch an X11 desktop gives its fonts (Xft.dpi, which settings
// daemons put on the root window), held in bounds before Qt reads them.
//
// Qt takes its fonts' dots per inch and, from them, its device pixel ratio
// from Xft.dpi as it builds its application object, before the game can
// weigh them: 10000 made Qt draw everything 104 times as large, its own menus
// and dialogs included, and 1 made its fonts a few hundredths of a pixel
// high. Where Xft.dpi is a whole number outside what layout::Scale takes for
// a screen (minDpi to maxDpi), the game tells Qt the 96 it assumes where a
// desktop sets nothing (QT_FONT_DPI), as the game takes the design's size
// there. A QT_FONT_DPI the player set is left as it is. Still needed as of
// Qt 6.11, which takes any value; check again on each newer Qt.
#pragma once

namespace cantrello {

// Call before the application object exists.
void holdFontDpiInBounds();

} // namespace cantrello
