// SPDX-License-Identifier: GPL-3.0-or-later
// A caption as a screen reader reads it: without the marker of its
// underlined letter.
#pragma once

#include <QString>

namespace cantrello {

// "E&xit" reads "Exit"; "&&" is a plain "&".
inline QString withoutMnemonic(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i == text.size())
            break;
        plain += text[i];
    }
    return plain;
}

} // namespace cantrello
