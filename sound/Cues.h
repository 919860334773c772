// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sound cues. play() returns at once: the cue is checked and handed
// to the desktop's event-sound library on a thread of this object's own,
// started at the first cue. A new cue cuts off the one still sounding;
// requests made faster than they are dealt with give way to the newest, which
// always plays. A file that is missing, unreadable or not a wave file the
// library plays plays nothing and says nothing; so does every cue when there
// is no sound server. The caller decides whether sound is on. The object's
// end waits only a moment for that thread, which a hung sound server can hold
// in the library for good; then it leaves the thread to end on its own.
#pragma once

#include "Cue.h"

#include <QObject>
#include <QString>

#include <future>
#include <memory>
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
    // dealt with and never reported; nor is anything once the object's end
    // has begun.
    void handled(const QString& path, bool sounding);

private:
    // What the cue thread works with: this object's requests, and whom it
    // reports to. The thread holds it too, so that it outlives this object.
    struct Shared;
    static void serve(Shared& shared);
    // With the shared mutex held: wakes the cue thread, started at the first
    // cue, for the request waiting, unless cues are held.
    void handOver();

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    std::future<void> finished_; // ready once the thread is done
};

} // namespace cantrello
