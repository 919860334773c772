// SPDX-License-Identifier: GPL-3.0-or-later
// Where everything stands on the main window, in twips as the field was
// designed, with its colours and fonts: the one place to change the look.
#pragma once

#include "Gauge.h"
#include "Rules.h"
#include "Twips.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>

namespace cantrello::layout {

struct TwipsRect {
    Twips left, top, width, height;
};

inline QRect toPixels(const TwipsRect& r)
{
    return {cantrello::toPixels(r.left), cantrello::toPixels(r.top), cantrello::toPixels(r.width),
            cantrello::toPixels(r.height)};
}
inline QPoint toPixels(Twips x, Twips y) { return {cantrello::toPixels(x), cantrello::toPixels(y)}; }

inline constexpr QSize windowClientSize{609, 355};
inline constexpr QSize rulesDialogSize{370, 222};

// The field: lanes, start box and the finish at the window's right edge.
inline constexpr Twips horseWidth = 1215;
inline constexpr Twips horseHeight = 855;
inline constexpr Twips startLineX = 1320;
inline constexpr Twips startLineTop = -120;
inline constexpr Twips startBoxFloorY = 3000;
inline constexpr Twips placeBoxLeft = 8520;
inline constexpr Twips placeBoxWidth = 495;
inline constexpr TwipsRect startButton{360, 3360, 615, 1695};

// The bet panel, with its boxes and digits in panel coordinates.
inline constexpr TwipsRect betPanel{1320, 3120, 3735, 2055};
inline constexpr Twips betPitch = 600;
inline constexpr Twips betBoxLeft = 120;
inline constexpr Twips betBoxRight = 600;
inline constexpr Twips betBoxTop = 240;
inline constexpr Twips betBoxBottom = 1920;
inline constexpr Twips betDigitLeft = 240;
inline constexpr Twips betDigitWidth = 135;
inline constexpr Twips betDigitHeight = 255;
inline constexpr std::array<Twips, horseCount> betDigitTop{840, 1200, 1560};
inline constexpr Twips betButtonLeft = 240;
inline constexpr Twips betButtonTop = 360;
inline constexpr Twips betButtonSide = 255;
inline constexpr Twips firstBetButtonHeight = 195;

// The money panel, with the gauge and the figure in panel coordinates.
inline constexpr TwipsRect moneyPanel{5160, 3120, 3855, 2055};
inline constexpr Twips gaugeLeft = 120;
inline constexpr Twips gaugePitch = 360;
inline constexpr Twips gaugeColumnWidth = 375;
inline constexpr TwipsRect moneyFigure{1560, 120, 735, 285};

inline constexpr QColor fieldGreen{0, 128, 0};
inline constexpr QColor startYellow{255, 255, 0};
inline constexpr QColor rulesGrey{192, 192, 192};
// each horse's colour, for the digits of its row on the bet panel
inline constexpr std::array<QColor, horseCount> horseColour{
    {QColor(128, 64, 0), QColor(255, 255, 255), QColor(0, 0, 0)}};

// The desktop's own sans-serif at the design's point sizes.
QFont font(double pointSize, bool bold);
inline constexpr double windowPoints = 8.25;
inline constexpr double placePoints = 24;
inline constexpr double figurePoints = 9.75;
inline constexpr double rulesPoints = 9.75;

} // namespace cantrello::layout
