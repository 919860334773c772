// SPDX-License-Identifier: GPL-3.0-or-later
// The gate every cue passes before it reaches the event-sound library: a wave
// file the library plays as it is, and nothing else. A damaged cue then plays
// nothing instead of noise, and the library is never handed a file to refuse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace cantrello {

// Whether `file` is a RIFF wave file of 8- or 16-bit integer PCM in a plain
// format chunk, as libcanberra reads it: chunks walked as it walks them, a data
// chunk cut short playing what is there. Not float nor 32-bit, which it
// refuses, nor WAVE_FORMAT_EXTENSIBLE, which our cues never use.
bool playableWav(std::span<const std::uint8_t> file);

// Largest file we will read: our cues are a few hundred kilobytes.
inline constexpr std::size_t maxWavFileBytes = 16 * 1024 * 1024;

// Whether the file at `path` is a plain file of at most maxWavFileBytes that
// playableWav() lets through.
bool playableWavFile(const std::string& path);

} // namespace cantrello
