// SPDX-License-Identifier: GPL-3.0-or-later
#include "EventSound.h"

#include <canberra.h>

#include <cstdint>

namespace cantrello {

namespace {

// Every cue shares one id, so that cancelling it cuts off whichever sounds.
constexpr std::uint32_t cueId = 1;

// Errors that say something about the file, not the server: a fresh context
// would fail on them just the same.
bool fileError(int error)
{
    switch (error) {
    case CA_ERROR_NOTFOUND:
    case CA_ERROR_CORRUPT:
    case CA_ERROR_NOTSUPPORTED:
    case CA_ERROR_ACCESS:
    case CA_ERROR_TOOBIG:
    case CA_ERROR_INVALID:
        return true;
    default:
        return false;
    }
}

} // namespace

EventSound::EventSound(Identity identity) : identity_(std::move(identity)) {}

EventSound::~EventSound() { close(); }

bool EventSound::open()
{
    // The PulseAudio backend alone, which PulseAudio and PipeWire both serve.
    // Left to choose, the library takes the first backend installed: ALSA when
    // that one is missing (Debian only recommends it) or the environment names
    // it, whose error printer writes to standard error at every cue when there
    // is no sound card. This one fails quietly, and finds a server come later.
    if (ca_context_create(&context_) != CA_SUCCESS ||
        ca_context_set_driver(context_, "pulse") != CA_SUCCESS) {
        close();
        return false;
    }
    // the mixer's name, icon and remembered volume follow these
    ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, identity_.name.c_str(), nullptr);
    if (!identity_.id.empty())
        ca_context_change_props(context_, CA_PROP_APPLICATION_ID, identity_.id.c_str(),
                                CA_PROP_APPLICATION_ICON_NAME, identity_.id.c_str(), nullptr);
    // Connects once, without waiting for a server that is not there.
    if (ca_context_open(context_) != CA_SUCCESS) {
        close();
        return false;
    }
    return true;
}

void EventSound::close()
{
    if (context_)
        ca_context_destroy(context_);
    context_ = nullptr;
}

int EventSound::playOnce(const std::string& path)
{
    ca_context_cancel(context_, cueId);
    return ca_context_play(context_, cueId, CA_PROP_MEDIA_FILENAME, path.c_str(),
                           CA_PROP_MEDIA_ROLE, "game", nullptr);
}

bool EventSound::play(const std::string& path)
{
    const bool fresh = !context_;
    if (fresh && !open())
        return false;
    int result = playOnce(path);
    if (result == CA_SUCCESS || fileError(result))
        return result == CA_SUCCESS;
    // The server went away since the last cue, or is another one now.
    close();
    if (fresh || !open())
        return false;
    result = playOnce(path);
    if (result != CA_SUCCESS && !fileError(result))
        close();
    return result == CA_SUCCESS;
}

} // namespace cantrello
