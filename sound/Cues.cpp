// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cues.h"

#include "CueFiles.h"
#include "EventSound.h"
#include "WavFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace cantrello {

Cues::Cues(Start start, const QString& appId, QObject* parent)
    : QObject(parent), appName_(QCoreApplication::applicationName()), appId_(appId),
      held_(start == Start::Held)
{
}

Cues::~Cues()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true; // a request still waiting goes unplayed
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void Cues::play(Cue cue) { playFile(cuePath(QCoreApplication::applicationDirPath(), cue)); }

void Cues::playFile(const QString& path)
{
    const std::lock_guard lock(mutex_);
    pending_ = path;
    handOver();
}

void Cues::release()
{
    const std::lock_guard lock(mutex_);
    held_ = false;
    handOver();
}

void Cues::handOver()
{
    if (held_ || !pending_)
        return;
    if (!thread_.joinable())
        thread_ = std::thread([this] { serve(); });
    wake_.notify_one();
}

void Cues::serve()
{
    EventSound sound({appName_.toStdString(), appId_.toStdString()});
    for (;;) {
        QString path;
        {
            std::unique_lock lock(mutex_);
            // asleep, with no timeout, until there is a cue or an end
            wake_.wait(lock, [this] { return pending_ || ending_; });
            if (ending_)
                return;
            path = std::move(*pending_);
            pending_.reset();
        }
        // the strict reader is the gate: a file it turns away never reaches
        // the library, so a damaged cue stays silent rather than noisy
        const QByteArray local = QFile::encodeName(path);
        const bool sounding = readWavFile(local.toStdString()) && sound.play(local.toStdString());
        emit handled(path, sounding);
    }
}

QString Cues::joinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString Cues::cuePath(const QString& gameDir, Cue cue)
{
    const QString name = QString::fromLatin1(cueFileName(cue));
    const QString beside = joinPath(gameDir, name);
    if (QFileInfo::exists(beside))
        return beside;
    return joinPath(joinPath(gameDir, QStringLiteral(CANTRELLO_DATA_FROM_GAME)), name);
}

} // namespace cantrello
