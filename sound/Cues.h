// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sound cues. play() returns at once: reading a file and feeding
// the sound server happen on an audio thread of this object's own, started
// with it and ended with it. The player there comes from the audio plugin;
// without the plugin, a sound server or an audio device the game is silent.
// A new cue cuts off the one still sounding; a file that is missing,
// unreadable, empty or not a wave file we understand plays nothing and says
// nothing. The caller decides whether sound is on.
#pragma once

#include "Cue.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <memory>

namespace cantrello {

class Cues : public QObject {
    Q_OBJECT
public:
    explicit Cues(QObject* parent = nullptr);
    ~Cues() override;

    void play(Cue cue);
    // Any wave file, as play() does.
    void playFile(const QString& path);

    // Where a cue's file is for a game whose executable is in `gameDir`:
    // beside the executable when it is there (the build tree, a portable
    // copy), else in the installed data folder relative to it.
    static QString cuePath(const QString& gameDir, Cue cue);
    // `folder` and `name` joined by exactly one '/'.
    static QString joinPath(const QString& folder, const QString& name);

signals:
    // Emitted on the audio thread once a request has been dealt with, in the
    // order they were made: whether `path` is now sounding.
    void handled(const QString& path, bool sounding);

private:
    class Worker;
    QThread thread_;
    std::unique_ptr<Worker> worker_;
};

} // namespace cantrello
