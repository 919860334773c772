// SPDX-License-Identifier: GPL-3.0-or-later
// What the audio plugin offers the game. The game itself links Qt Core
// alone; the plugin brings Qt Multimedia and the sound server's libraries,
// loaded at run time on the game's audio thread, so they never hold up the
// first frame.
#pragma once

#include <QString>
#include <QtPlugin>

#include <memory>

namespace cantrello {

// Plays cues one at a time. Made, used and destroyed on one thread.
class CuePlayer {
public:
    virtual ~CuePlayer() = default;
    // Plays the wave file at `path`, cutting off the cue before it. Returns
    // whether it is sounding: not for a file that is missing, damaged or not
    // a wave file we read, nor when there is no audio device.
    virtual bool play(const QString& path) = 0;
};

class CuePlayerInterface {
public:
    virtual ~CuePlayerInterface() = default;
    // A new player, for the calling thread.
    virtual std::unique_ptr<CuePlayer> createPlayer() = 0;
};

} // namespace cantrello

#define CuePlayerInterface_iid "io.github.cantrello.CuePlayerInterface/1.0"
Q_DECLARE_INTERFACE(cantrello::CuePlayerInterface, CuePlayerInterface_iid)
