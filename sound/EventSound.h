// SPDX-License-Identifier: GPL-3.0-or-later
// One cue at a time through the desktop's event-sound library (libcanberra)
// and its PulseAudio backend, which PulseAudio and PipeWire both serve: the
// server plays each cue as a short stream of its own, so nothing stays open
// between cues and the server may suspend the sound card while the game waits.
//
// Not thread-safe: made, used and destroyed on one thread, which may block
// for a round trip to the sound server in play().
#pragma once

#include <string>

struct ca_context;

namespace cantrello {

class EventSound {
public:
    // How the mixer shows and remembers the game.
    struct Identity {
        std::string name;   // "Cantrello"
        std::string id;     // the desktop id, also the icon's name
    };

    explicit EventSound(Identity identity);
    ~EventSound();
    EventSound(const EventSound&) = delete;
    EventSound& operator=(const EventSound&) = delete;

    // Plays the sound file at `path` with the media role "game", cutting off
    // the cue before it. Returns whether it is sounding. When the sound
    // server has gone, or was never there, the context is made afresh and
    // the cue tried once more, so a server that comes back is heard at the
    // next cue; otherwise the game stays silent and nothing retries.
    bool play(const std::string& path);

private:
    bool open();
    void close();
    int playOnce(const std::string& path);

    Identity identity_;
    ca_context* context_ = nullptr;
};

} // namespace cantrello
