// SPDX-License-Identifier: GPL-3.0-or-later
#include "Layout.h"

#include <QFontDatabase>

namespace cantrello::layout {

QRect horseRect(int n, const Lane& lane)
{
    // place 0: no race yet since the game opened
    const Twips raise = n == 0 && lane.place == 0 ? firstHorseWaitingRaise : 0;
    return toPixels({lane.strides * strideLength, laneTop[n] - raise, horseWidth, horseHeight});
}

int finishLine(int fieldWidth)
{
    if (fieldWidth <= 0)
        return 0; // the first stride finishes
    const int width = fieldWidth * twipsPerPixel;
    const int stride = static_cast<int>(strideLength);
    return (width + stride - 1) / stride;
}

QRect gaugeColumnRect(int column, int notes)
{
    const GaugeRow& row = gaugeRows[notes - 1];
    return toPixels(
        {gaugeLeft + gaugePitch * column, row.top - moneyPanel.top, gaugeColumnWidth, row.height});
}

QFont font(double pointSize, bool bold)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

} // namespace cantrello::layout
