// SPDX-License-Identifier: GPL-3.0-or-later
// A strict reader of RIFF wave files: anything it does not fully understand is
// rejected, so a damaged cue plays nothing instead of noise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace cantrello {

struct WavFormat {
    enum class Sample { UInt8, Int16, Int32, Float };
    Sample sample = Sample::Int16;
    int channels = 0;
    int sampleRate = 0;
    static int bytesPerSample(Sample sample);
    int bytesPerFrame() const;
    bool operator==(const WavFormat&) const = default;
};

struct WavView {
    WavFormat format;
    std::size_t dataOffset = 0; // of the sample bytes in the file
    std::size_t dataSize = 0;   // whole frames only
    double seconds() const;
};

std::optional<WavView> parseWav(std::span<const std::uint8_t> file);

// Largest file we will read: our cues are a few hundred kilobytes.
inline constexpr std::size_t maxWavFileBytes = 16 * 1024 * 1024;

// The file at `path`, read and parsed: nothing for anything but a plain file
// of at most maxWavFileBytes that parseWav() fully understands.
std::optional<WavView> readWavFile(const std::string& path);

} // namespace cantrello
