// SPDX-License-Identifier: GPL-3.0-or-later
#include "Layout.h"

#include <QFontDatabase>

namespace cantrello::layout {

QFont font(double pointSize, bool bold)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

} // namespace cantrello::layout
