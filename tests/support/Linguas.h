// SPDX-License-Identifier: GPL-3.0-or-later
// The languages the game ships besides English, as translations/LINGUAS names
// them (pt_BR, zh_CN); ctest gives the file's path in CANTRELLO_LINGUAS.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace harness {

inline QStringList translatedLanguages()
{
    QFile list(qEnvironmentVariable("CANTRELLO_LINGUAS"));
    QStringList languages;
    if (list.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QString& line : QString::fromUtf8(list.readAll()).split('\n'))
            if (!line.trimmed().isEmpty() && !line.startsWith('#'))
                languages << line.trimmed();
    return languages;
}

} // namespace harness
