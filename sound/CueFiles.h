// SPDX-License-Identifier: GPL-3.0-or-later
// The file each cue plays. The one place these names are written: makecues
// writes the files under them and the game reads them back, so a renamed cue
// cannot leave the game looking for a file that was never made.
#pragma once

#include "Cue.h"

namespace cantrello {

constexpr const char* cueFileName(Cue cue)
{
    switch (cue) {
    case Cue::NewGame:
        return "New.wav";
    case Cue::RaceStart:
        return "Gallop.wav";
    case Cue::GameWon:
        return "Win.wav";
    case Cue::GameLost:
        // not a slip: the lost game's cue goes by this name, and a player's
        // or packager's own set of cues is made under it
        return "Won.wav";
    }
    return "";
}

constexpr Cue allCues[] = {Cue::NewGame, Cue::RaceStart, Cue::GameWon, Cue::GameLost};

} // namespace cantrello
