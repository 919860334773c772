// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a cue asynchronously: returns at once, and the file is read and played
// on an audio thread. A new cue cuts off the one still playing; a file that is
// missing, unreadable, empty or not a wave file we understand plays nothing
// and says nothing. The caller decides whether sound is on.
// Kept only while the window still calls it; new code uses Cues.
#pragma once

#include <string>

namespace modSound {
void PlayWav(const std::string& path);
}
