// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sound cues. play() returns at once: the cue is checked and handed
// to the desktop's event-sound library on a thread of this object's own,
// started at the first cue and ended with the object. A new cue cuts off the
// one still sounding; requests made faster than they are dealt with give way
// to the newest, which always plays. A file that is missing, unreadable or not
// a wave file we fully understand plays nothing and says nothing; so does
// every cue when there is no sound server. The caller decides whether sound
// is on.
#pragma once

#include "Cue.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace cantrello {

class Cues : public QObject {
    Q_OBJECT
public:
    // Held cues wait for release(), the newest one kept: a game holds its
    // start-up cue until its window has been painted, so that nothing of the
    // sound stack slows the first frame.
    enum class Start { Now, Held };
    // `appId` is the desktop id, which the mixer shows the game's icon by.
    explicit Cues(Start start = Start::Now, const QString& appId = {}, QObject* parent = nullptr);
    ~Cues() override;

    void play(Cue cue);
    // Any wave file, as play() does.
    void playFile(const QString& path);
    void release();

    // Where a cue's file is for a game whose executable is in `gameDir`:
    // beside the executable when it is there (the build tree, a portable
    // copy), else in the installed data folder relative to it.
    static QString cuePath(const QString& gameDir, Cue cue);
    // `folder` and `name` joined by exactly one '/'.
    static QString joinPath(const QString& folder, const QString& name);

signals:
    // Emitted on the cues' thread once a request has been dealt with: whether
    // `path` is now sounding. Requests that gave way to a newer one are not
    // dealt with and never reported.
    void handled(const QString& path, bool sounding);

private:
    // With the mutex held: wakes the cue thread, started at the first cue,
    // for the request waiting, unless cues are held.
    void handOver();
    void serve();

    const QString appName_;
    const QString appId_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<QString> pending_; // the newest request not yet taken
    bool held_;
    bool ending_ = false;
    std::thread thread_;
};

} // namespace cantrello
