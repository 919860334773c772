// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the game's window off a screenshot, whatever the window system:
// its colours, the digit a place box shows, and a race's settled result.
// `origin` is where the client area below the menu bar begins on the shot.
#pragma once

#include "Layout.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <array>

namespace e2e {

inline bool isGreen(QColor c)
{
    return c.red() < 30 && std::abs(c.green() - 128) < 20 && c.blue() < 30;
}
inline bool isYellow(QColor c) { return c.red() > 220 && c.green() > 220 && c.blue() < 60; }
inline bool isDark(QColor c) { return c.red() < 70 && c.green() < 70 && c.blue() < 70; }
inline bool isWhite(QColor c) { return c.red() > 220 && c.green() > 220 && c.blue() > 220; }

inline int count(const QImage& shot, const QRect& area, bool (*test)(QColor))
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(shot.pixelColor(x, y));
    return n;
}

// A rectangle of the client area in twips as the window was designed.
inline QRect area(QPoint origin, double left, double top, double width, double height)
{
    return cantrello::layout::Scale::design()
        .toPixels({float(left), float(top), float(width), float(height)})
        .translated(origin);
}

// Which digit a place box shows, by the closest rendering of 1, 2 and 3 in
// the same kind of box.
inline int readPlace(const QImage& shot, const QRect& box)
{
    namespace layout = cantrello::layout;
    int best = 0;
    qint64 bestDiff = -1;
    for (int digit = 1; digit <= 3; ++digit) {
        QWidget parent;
        QLineEdit t(&parent);
        t.setGeometry(
            layout::Scale::design().toPixels({0, 0, layout::placeBoxWidth, layout::horseHeight}));
        t.setFont(layout::font(layout::placePoints, true));
        t.setText(QString::number(digit));
        const QImage rendered = t.grab().toImage().convertToFormat(QImage::Format_RGB32);
        qint64 diff = 0;
        for (int y = 0; y < box.height() && y < rendered.height(); ++y)
            for (int x = 0; x < box.width() && x < rendered.width(); ++x)
                diff += (qGray(shot.pixel(box.left() + x, box.top() + y)) < 100) !=
                        (qGray(rendered.pixel(x, y)) < 100);
        if (bestDiff < 0 || diff < bestDiff) {
            bestDiff = diff;
            best = digit;
        }
    }
    return best;
}

inline constexpr std::array<double, 3> placeBoxTops{120, 1080, 2040};

// Every lane has finished: each place box shows (they are hidden until their
// horse passes the finish, and the last of them shows with the gauge redrawn).
inline bool raceSettled(const QImage& shot, QPoint origin)
{
    const QSize box = cantrello::layout::Scale::design().toPixels({0, 0, 495, 855}).size();
    const int half = box.width() * box.height() / 2;
    return std::all_of(placeBoxTops.begin(), placeBoxTops.end(), [&](double top) {
        return count(shot, area(origin, 8520, top, 495, 855), isWhite) > half;
    });
}

// A settled race as the player sees it, bet on the first column (1, 2, 3)
// from $200: the place boxes show 1, 2 and 3 in some order, the gauge what
// the bet earned, the figure changed with the bankroll, and every horse is
// back at the start. `atStart` is the window at start-up.
inline void checkSettledRace(const QImage& shot, const QImage& atStart, QPoint origin)
{
    int places[3];
    for (int n = 0; n < 3; ++n)
        places[n] = readPlace(shot, area(origin, 8520, placeBoxTops[n], 495, 855));
    qInfo("place boxes read %d, %d, %d", places[0], places[1], places[2]);
    QVERIFY(std::is_permutation(places, places + 3, std::array{1, 2, 3}.begin()));
    const int pay[4] = {0, 5, 2, 1};
    int money = 20 - 1;
    for (int n = 0; n < 3; ++n)
        money += places[n] == n + 1 ? pay[places[n]] : 0;
    const int columns = (money + 9) / 10;
    for (int k = 0; k < 10; ++k) {
        const int notes = count(shot, area(origin, 5280 + 360 * k + 60, 3480, 300, 1575), isDark);
        QVERIFY2((notes > 0) == (k < columns), qPrintable(QString("column %1").arg(k + 1)));
    }
    const QRect figure = area(origin, 6720, 3240, 735, 285);
    if (money != 20) // the figure changed with the bankroll
        QVERIFY(shot.copy(figure) != atStart.copy(figure));
    for (double top : {120.0, 1080.0, 2040.0}) // every horse back at the start
        QVERIFY(count(shot, area(origin, 0, top, 1215, 855), [](QColor c) { return !isGreen(c); }) >
                600);
}

} // namespace e2e
