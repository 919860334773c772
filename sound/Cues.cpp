// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cues.h"

#include "CueFiles.h"
#include "EventSound.h"
#include "WavFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

namespace cantrello {

// How long the end of the cues waits for their thread: ample for letting go of
// a server that answers, short enough that a player quitting never notices.
constexpr std::chrono::milliseconds endingGrace{500};

struct Cues::Shared {
    const std::string appName;
    const std::string appId;
    // Reports go to `owner` under `reporting`; the owner's end clears it under
    // the same lock, so no report is under way once the end has begun.
    Cues* owner;
    bool held;
    std::mutex reporting;
    std::mutex mutex;
    std::condition_variable wake;   // a request for the thread, or the end
    std::optional<QString> pending; // the newest request not yet taken
    bool ending = false;
};

Cues::Cues(Start start, const QString& appId, QObject* parent)
    : QObject(parent),
      shared_(std::make_shared<Shared>(QCoreApplication::applicationName().toStdString(),
                                       appId.toStdString(), this, start == Start::Held))
{
}

Cues::~Cues()
{
    {
        const std::lock_guard lock(shared_->reporting);
        shared_->owner = nullptr;
    }
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->ending = true; // a request still waiting goes unplayed
    }
    shared_->wake.notify_one();
    if (!thread_.joinable())
        return;
    if (finished_.wait_for(endingGrace) == std::future_status::ready)
        thread_.join();
    else
        thread_.detach(); // held by a hung server: it touches only what it shares
}

void Cues::play(Cue cue) { playFile(cuePath(QCoreApplication::applicationDirPath(), cue)); }

void Cues::playFile(const QString& path)
{
    const std::lock_guard lock(shared_->mutex);
    shared_->pending = path;
    handOver();
}

void Cues::release()
{
    const std::lock_guard lock(shared_->mutex);
    shared_->held = false;
    handOver();
}

void Cues::handOver()
{
    if (shared_->held || !shared_->pending)
        return;
    if (!thread_.joinable()) {
        std::packaged_task<void()> task([shared = shared_] { serve(*shared); });
        finished_ = task.get_future();
        thread_ = std::thread(std::move(task));
    }
    shared_->wake.notify_one();
}

void Cues::serve(Shared& shared)
{
    EventSound sound({shared.appName, shared.appId});
    for (;;) {
        QString path;
        {
            std::unique_lock lock(shared.mutex);
            // asleep, with no timeout, until there is a cue or an end
            shared.wake.wait(lock, [&] { return shared.pending || shared.ending; });
            if (shared.ending)
                return;
            path = std::move(*shared.pending);
            shared.pending.reset();
        }
        // a file the gate turns away never reaches the library, so a
        // damaged cue stays silent rather than noisy
        const std::string local = QFile::encodeName(path).toStdString();
        const bool sounding = playableWavFile(local) && sound.play(local);
        const std::lock_guard lock(shared.reporting);
        if (shared.owner)
            emit shared.owner->handled(path, sounding);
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
