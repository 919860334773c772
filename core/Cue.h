// SPDX-License-Identifier: GPL-3.0-or-later
// The sound cues the game asks for; which file each one is belongs to sound/.
#pragma once

namespace cantrello {

enum class Cue {
    NewGame,   // start-up, New, and after a won or lost game
    RaceStart, // Start
    GameWon,
    GameLost,
};

} // namespace cantrello
