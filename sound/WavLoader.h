// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a cue file from disk, strictly: anything that is not a plain file of
// a size we expect, or not a wave file the reader fully understands, gives
// nothing, so that a damaged cue plays nothing instead of noise.
#pragma once

#include "Pcm.h"

#include <QString>

#include <optional>

namespace cantrello {

// Largest file we will read: our cues are a few hundred kilobytes.
inline constexpr qint64 maxCueFileBytes = 16 * 1024 * 1024;

std::optional<Pcm> loadWav(const QString& path);

} // namespace cantrello
