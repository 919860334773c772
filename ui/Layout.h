// SPDX-License-Identifier: GPL-3.0-or-later
// Where everything stands on the main window, in twips as the field was
// designed, with its colours and fonts: the one place to change the look, and
// the one place where the game's strides and notes become pixels.
#pragma once

#include "Game.h"
#include "Gauge.h"
#include "Rules.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <array>
#include <cmath>

namespace cantrello::layout {

// The field is laid out in twips, 15 to a logical pixel. Positions stay in
// twips until they are drawn, so that strides of 400 do not drift through
// pixel rounding.
using Twips = float;
inline constexpr int twipsPerPixel = 15;

// Twips become pixels only through a Scale (below), which says for which
// desktop they are meant.
constexpr Twips toTwips(int pixels) { return static_cast<Twips>(pixels * twipsPerPixel); }

struct TwipsRect {
    Twips left, top, width, height;
};

// The desktop the design's sizes are for: a general font of 9 pt at 96 dots
// per inch.
inline constexpr double designPoints = 9;
inline constexpr double designDpi = 96;

// How much larger than designed the game stands on this desktop: as much as
// the desktop's general font is larger, in logical pixels, than the design's
// 12 (9 pt at 96 dots per inch), whether the desktop makes it larger in points
// or in dots per inch. When Qt scales the whole window for the screen's
// density, the font keeps its 12 logical pixels and the game its design; when
// only the fonts follow the density (Qt's scaling off, as some desktops run
// Qt), the game grows with them, or their text would no longer fit its
// controls. Positions and sizes round to whole logical pixels, each from its
// twips, and fonts to whole pixels, so that pictures, lines and text land on
// whole pixels; a scale of exactly 1 gives the design's own pixels.
//
// A desktop's settings are held in bounds. Dots per inch no screen has (below
// minDpi or above maxDpi) or a font of no size is a broken setting, and the
// game takes the design's size for it. Otherwise the game grows or shrinks
// with the font, but never below minFactor, where its text would no longer
// read, and never beyond what fits the screen (fittedInto).
class Scale {
public:
    static constexpr qreal minDpi = 24;
    static constexpr qreal maxDpi = 960;
    static constexpr qreal minFactor = 0.75;

    // the design's own size, for a desktop of the design's fonts
    static constexpr Scale design() { return {}; }
    // the general font Qt hands the game, at the primary screen's logical DPI
    static Scale ofDesktop();
    static Scale forFont(const QFont& general, qreal logicalDpi);
    // The desktop's scale for the main window, its client area `design` in
    // the design's pixels under a menu bar `menuBarHeight` pixels high: no
    // larger than lets the whole window, with a window manager's frame round
    // it, show in the primary screen's work area.
    static Scale ofDesktopFitting(QSize design, int menuBarHeight);
    // This scale, or a smaller one where `design` grown by it would not fit
    // in `room`: as large as fits, below minFactor too if the room is that
    // small.
    Scale fittedInto(QSize room, QSize design) const;

    // logical pixels for each of the design's pixels
    qreal factor() const { return factor_; }

    int toPixels(Twips twips) const
    {
        return static_cast<int>(std::lround(twips * factor_ / twipsPerPixel));
    }
    QPoint toPixels(Twips x, Twips y) const { return {toPixels(x), toPixels(y)}; }
    QRect toPixels(const TwipsRect& r) const
    {
        return {toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height)};
    }
    // a size the design gives in pixels
    QSize toPixels(QSize design) const
    {
        return {toPixels(toTwips(design.width())), toPixels(toTwips(design.height()))};
    }
    // a line or border the design draws `design` pixels wide: whole pixels,
    // never thinner than designed
    int lineWidth(int design = 1) const
    {
        return std::max(design, static_cast<int>(std::lround(design * factor_)));
    }
    // A size the style gives at the fonts' dots per inch (a radio button's
    // circle), grown with the desktop's font as the design is; the style
    // follows the dots per inch itself.
    int styleSize(int atFontDpi) const
    {
        return static_cast<int>(std::lround(atFontDpi * factor_ * designDpi / logicalDpi_));
    }
    // The desktop's general font at one of the design's point sizes, grown:
    // in whole pixels, as the design's are, and rounded down, so that a text
    // never outgrows the control grown with it.
    QFont font(double points, bool bold) const;
    // the desktop's menu-bar font, its size in the proportion of the
    // window's own text to the desktop's general font
    QFont menuBarFont(const QFont& desktopMenuBar) const;

    bool operator==(const Scale&) const = default;

private:
    constexpr Scale() = default;
    Scale(qreal factor, qreal logicalDpi, bool desktopBroken)
        : factor_(factor), logicalDpi_(logicalDpi), desktopBroken_(desktopBroken)
    {
    }
    // the largest whole pixels no more than `designPixels` grown, in points
    qreal grownPoints(qreal designPixels) const;

    qreal factor_ = 1;
    qreal logicalDpi_ = 96; // the fonts'
    // the desktop's settings are broken: its fonts are taken for the design's
    bool desktopBroken_ = false;
};

// What a window manager's frame may take round a window, in logical pixels:
// each side's border, and a title bar of this many lines of a 9-pt font at
// the screen's dots per inch with this much padding. The frame itself is
// known only once the window shows.
inline constexpr int frameBorder = 8;
inline constexpr int titleBarLines = 2;
inline constexpr int titleBarPadding = 16;
// A Wayland compositor tells its clients no work area: room for a panel
// across the screen, as weston's or GNOME's top bar.
inline constexpr int waylandPanel = 48;

inline constexpr QSize windowClientSize{609, 355};
inline constexpr QSize rulesDialogSize{370, 222};
// The rules dialog's text and OK button. The text box is taller than the
// dialog: its lower part is cut off by the bottom edge.
inline constexpr TwipsRect rulesText{0, 0, 5535, 6015};
inline constexpr TwipsRect rulesOk{2160, 2640, 1245, 525};

// The field: lanes, start box and the finish at the window's right edge.
inline constexpr Twips horseWidth = 1215;
inline constexpr Twips horseHeight = 855;
inline constexpr Twips strideLength = 400;
// The top of each lane; the place boxes stand level with their horses.
inline constexpr std::array<Twips, horseCount> laneTop{120, 1080, 2040};
// Until the first race horse 1 waits this much higher than Start puts it.
inline constexpr Twips firstHorseWaitingRaise = 20;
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
// Where a column of k notes stands (index k - 1), in field coordinates; the
// last row is a full column. The floors differ by a few twips, as the design
// has them.
struct GaugeRow {
    Twips top, height;
};
inline constexpr std::array<GaugeRow, notesPerColumn> gaugeRows{{{4835, 180},
                                                                 {4680, 350},
                                                                 {4530, 500},
                                                                 {4380, 650},
                                                                 {4230, 800},
                                                                 {4080, 950},
                                                                 {3930, 1100},
                                                                 {3775, 1230},
                                                                 {3635, 1400},
                                                                 {3480, 1575}}};

inline constexpr QColor fieldGreen{0, 128, 0};
inline constexpr QColor startYellow{255, 255, 0};
inline constexpr QColor startBorder{216, 216, 0}; // Start's raised edge
inline constexpr QColor rulesGrey{192, 192, 192};
// each horse's colour, for the digits of its row on the bet panel
inline constexpr std::array<QColor, horseCount> horseColour{
    {QColor(128, 64, 0), QColor(255, 255, 255), QColor(0, 0, 0)}};

// The ring that shows where the keyboard is, in the design's pixels: this far
// out from the control it surrounds (or in from the field's edge), two bands
// this thick each, yellow nearer the control and black beyond. Each stands
// out from the green by 4.8:1 and 4.1:1, and from each other by 19.6:1, so
// one of them shows where the ring crosses the design's own yellow or black
// (the start box's lines, the notes); in any palette, since the field is the
// game's own. Shown only when the keyboard moved the focus, as Qt's styles
// show theirs.
inline constexpr int focusRingGap = 1;
inline constexpr int focusRingBand = 2;
inline constexpr QColor focusRingInner = startYellow;
inline constexpr QColor focusRingOuter{0, 0, 0};
// the rules, as designed, in black on their grey in any palette
inline constexpr QColor rulesInk{0, 0, 0};
// the bet circles, light with a dark mark on the green in any palette, as on
// a light desktop
inline constexpr QColor betCircleFill{255, 255, 255};
inline constexpr QColor betCircleMark{0, 0, 0};

// Where the desktop asks for higher contrast, every text on the field stands
// on a chip of its own, at least 7:1 against it, and the field, the horses
// and the digits keep their colours, so that the horses are told apart as
// ever: the titles black on white, each bet's digits on white (horse 1's
// brown, 7.9:1, and horse 3's black) or on black (horse 2's white), the
// bankroll's yellow on black (19.6:1), and each $10 note white within its
// outline. The lines and the bet circles already stand out by 3:1 on the
// green.
inline constexpr QColor titleChip{255, 255, 255};
inline constexpr std::array<QColor, horseCount> horseDigitChip{
    {QColor(255, 255, 255), QColor(0, 0, 0), QColor(255, 255, 255)}};
inline constexpr QColor figureChip{0, 0, 0};

// Where a lane's horse stands on the field, in pixels.
QRect horseRect(int lane, const Lane& state, const Scale& scale);
// The strides a horse runs on a field this many pixels wide: the first that
// reaches its right edge is the finish.
int finishLine(int fieldWidth, const Scale& scale);
// A gauge column holding `notes` notes (1..10), in the money panel's pixels.
QRect gaugeColumnRect(int column, int notes, const Scale& scale);

// The desktop's own sans-serif at the design's point sizes (Scale::font
// grows them with the desktop's).
QFont font(double pointSize, bool bold);
inline constexpr double windowPoints = 8.25;
inline constexpr double placePoints = 24;
inline constexpr double figurePoints = 9.75;
inline constexpr double rulesPoints = 9.75;

} // namespace cantrello::layout
