// SPDX-License-Identifier: GPL-3.0-or-later
// Converting samples between formats, so that every cue can go down the one
// stream the player keeps open, whatever format its file is in.
#pragma once

#include "WavFile.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace cantrello {

// Samples in one format, whole frames only.
struct Pcm {
    WavFormat format;
    std::vector<std::uint8_t> bytes;
};

// `in` (whole frames of `from`) as `to`: channels mixed, sample type changed
// and the rate changed by linear interpolation. Mixing to mono averages the
// channels; mono goes to every channel; otherwise channel n stays channel n,
// extra output channels get the average of the input and extra input
// channels are dropped. Values out of range are clipped; a float that is not
// a number becomes silence.
std::vector<std::uint8_t> convertPcm(std::span<const std::uint8_t> in, const WavFormat& from,
                                     const WavFormat& to);

// `frames` frames of silence in `format`.
std::vector<std::uint8_t> silence(const WavFormat& format, std::size_t frames);

} // namespace cantrello
