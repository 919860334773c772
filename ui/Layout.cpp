// SPDX-License-Identifier: GPL-3.0-or-later
#include "Layout.h"

#include <QGuiApplication>
#include <QScreen>

namespace cantrello::layout {

QRect horseRect(int n, const Lane& lane, const Scale& scale)
{
    // place 0: no race yet since the game opened
    const Twips raise = n == 0 && lane.place == 0 ? firstHorseWaitingRaise : 0;
    return scale.toPixels(
        {lane.strides * strideLength, laneTop[n] - raise, horseWidth, horseHeight});
}

int finishLine(int fieldWidth, const Scale& scale)
{
    if (fieldWidth <= 0)
        return 0; // the first stride finishes
    // the field's width in the design's twips; at the design's size an exact
    // whole number, whose quotient by the stride is exact when it is whole
    const double width = double(fieldWidth) * twipsPerPixel / scale.factor();
    return static_cast<int>(std::ceil(width / strideLength));
}

QRect gaugeColumnRect(int column, int notes, const Scale& scale)
{
    const GaugeRow& row = gaugeRows[notes - 1];
    return scale.toPixels(
        {gaugeLeft + gaugePitch * column, row.top - moneyPanel.top, gaugeColumnWidth, row.height});
}

QFont font(double pointSize, bool bold)
{
    QFont f = QGuiApplication::font();
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

Scale Scale::ofDesktop()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return forFont(QGuiApplication::font(), screen ? screen->logicalDotsPerInchY() : designDpi);
}

Scale Scale::forFont(const QFont& general, qreal logicalDpi)
{
    // a font given in pixels has as many points as those pixels make here
    const qreal points =
        general.pointSizeF() > 0 ? general.pointSizeF() : general.pixelSize() * 72.0 / logicalDpi;
    if (points <= 0 || logicalDpi <= 0)
        return design();
    // one rounding: exactly 1 for the design's desktop, and the same factor
    // however the font and the dots per inch make it
    return {points * logicalDpi / (designPoints * designDpi), logicalDpi};
}

qreal Scale::grownPoints(qreal designPixels) const
{
    // a hair over, so that a product meant whole is not taken for less
    const qreal pixels = std::floor(designPixels * factor_ + 1e-9);
    return pixels * 72 / logicalDpi_;
}

QFont Scale::font(double points, bool bold) const
{
    return layout::font(grownPoints(points * designDpi / 72), bold);
}

QFont Scale::menuBarFont(const QFont& desktopMenuBar) const
{
    // the design's window text to the design's desktop font, applied to the
    // desktop's own menu font: on a desktop whose menu font is its general
    // font, exactly the window's text size
    const qreal desktopPoints = desktopMenuBar.pointSizeF() > 0
                                    ? desktopMenuBar.pointSizeF()
                                    : desktopMenuBar.pixelSize() * 72.0 / logicalDpi_;
    const qreal points = desktopPoints * windowPoints / designPoints;
    QFont f = desktopMenuBar;
    // whole pixels at the fonts' dots per inch, as the window's text
    f.setPointSizeF(std::floor(points * logicalDpi_ / 72 + 1e-9) * 72 / logicalDpi_);
    return f;
}

} // namespace cantrello::layout
