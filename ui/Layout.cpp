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
    if (!(logicalDpi >= minDpi && logicalDpi <= maxDpi)) // NaN too
        return {1, logicalDpi > 0 ? logicalDpi : designDpi, true};
    // a font given in pixels has as many points as those pixels make here
    const qreal points =
        general.pointSizeF() > 0 ? general.pointSizeF() : general.pixelSize() * 72.0 / logicalDpi;
    if (!(points > 0))
        return {1, logicalDpi, true};
    // one rounding: exactly 1 for the design's desktop, and the same factor
    // however the font and the dots per inch make it
    return {std::max(minFactor, points * logicalDpi / (designPoints * designDpi)), logicalDpi,
            false};
}

Scale Scale::fittedInto(QSize room, QSize design) const
{
    if (design.isEmpty())
        return *this;
    // a screen smaller than a frame (Qt scaling a broken dots per inch):
    // the least window, not one that outgrows it without bound
    room = room.expandedTo({1, 1});
    // the largest factor at which each side, rounded as toPixels rounds it,
    // is no longer than the room's
    const auto largest = [](int roomPixels, int designPixels) {
        return (roomPixels + 0.5) / designPixels - 1e-9;
    };
    const qreal fits =
        std::min(largest(room.width(), design.width()), largest(room.height(), design.height()));
    if (fits >= factor_)
        return *this;
    return {fits, logicalDpi_, desktopBroken_};
}

Scale Scale::ofDesktopFitting(QSize design, int menuBarHeight)
{
    const Scale desktop = ofDesktop();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return desktop;
    // The title bar's font is the window manager's, which may not follow
    // the general font: a line of the design's 9-pt font, 15 pixels at 96
    // dots per inch, at the screen's.
    const qreal dpi = desktop.desktopBroken_ ? designDpi : desktop.logicalDpi_;
    const int line = static_cast<int>(std::ceil(15 * dpi / designDpi));
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const QSize frame(2 * frameBorder, frameBorder + titleBarLines * line + titleBarPadding +
                                           (wayland ? waylandPanel : 0));
    return desktop.fittedInto(screen->availableGeometry().size() - frame - QSize(0, menuBarHeight),
                              design);
}

qreal Scale::grownPoints(qreal designPixels) const
{
    // a hair over, so that a product meant whole is not taken for less
    // and never less than a pixel, however small the window must be
    const qreal pixels = std::max(1.0, std::floor(designPixels * factor_ + 1e-9));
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
    // on a broken desktop, the design's menu font
    const qreal desktopPoints = desktopBroken_ ? designPoints * designDpi / logicalDpi_
                                : desktopMenuBar.pointSizeF() > 0
                                    ? desktopMenuBar.pointSizeF()
                                    : desktopMenuBar.pixelSize() * 72.0 / logicalDpi_;
    const qreal points = desktopPoints * windowPoints / designPoints;
    QFont f = desktopMenuBar;
    // whole pixels at the fonts' dots per inch, as the window's text
    // held in the bounds the window's text is
    const qreal pixels = std::max(std::floor(points * logicalDpi_ / 72 + 1e-9),
                                  std::floor(windowPoints * designDpi / 72 * minFactor));
    f.setPointSizeF(pixels * 72 / logicalDpi_);
    return f;
}

} // namespace cantrello::layout
