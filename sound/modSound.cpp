// SPDX-License-Identifier: GPL-3.0-or-later
#include "modSound.h"

#include "Cues.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

void modSound::PlayWav(const std::string& path)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    // one set of cues for the life of the application, ended with it
    static QPointer<cantrello::Cues> cues;
    if (!cues)
        cues = new cantrello::Cues(app);
    cues->playFile(QFile::decodeName(QByteArray::fromStdString(path)));
}
