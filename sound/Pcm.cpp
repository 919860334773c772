// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pcm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cantrello {

namespace {

using Sample = WavFormat::Sample;


template <typename T>
T load(const std::uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(std::uint8_t* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// Samples as numbers in [-1, 1). Integer types scale by a power of two both
// ways, so that a sample converted and back is the sample it was.
std::vector<double> decode(std::span<const std::uint8_t> in, Sample s, std::size_t count)
{
    std::vector<double> out(count);
    const std::uint8_t* p = in.data();
    switch (s) {
    case Sample::UInt8:
        for (std::size_t i = 0; i < count; ++i)
            out[i] = (p[i] - 128) / 128.0;
        break;
    case Sample::Int16:
        for (std::size_t i = 0; i < count; ++i)
            out[i] = load<std::int16_t>(p + 2 * i) / 32768.0;
        break;
    case Sample::Int32:
        for (std::size_t i = 0; i < count; ++i)
            out[i] = load<std::int32_t>(p + 4 * i) / 2147483648.0;
        break;
    case Sample::Float:
        for (std::size_t i = 0; i < count; ++i) {
            const float v = load<float>(p + 4 * i);
            out[i] = std::isfinite(v) ? v : 0.0;
        }
        break;
    }
    return out;
}

std::vector<std::uint8_t> encode(const std::vector<double>& in, Sample s)
{
    std::vector<std::uint8_t> out(in.size() * static_cast<std::size_t>(WavFormat::bytesPerSample(s)));
    std::uint8_t* p = out.data();
    switch (s) {
    case Sample::UInt8:
        for (std::size_t i = 0; i < in.size(); ++i)
            p[i] = static_cast<std::uint8_t>(std::clamp(std::lround(128 + in[i] * 128), 0L, 255L));
        break;
    case Sample::Int16:
        for (std::size_t i = 0; i < in.size(); ++i)
            store(p + 2 * i, static_cast<std::int16_t>(
                                 std::clamp(std::lround(in[i] * 32768), -32768L, 32767L)));
        break;
    case Sample::Int32:
        for (std::size_t i = 0; i < in.size(); ++i)
            store(p + 4 * i, static_cast<std::int32_t>(std::clamp(
                                 std::round(in[i] * 2147483648.0), -2147483648.0, 2147483647.0)));
        break;
    case Sample::Float:
        for (std::size_t i = 0; i < in.size(); ++i)
            store(p + 4 * i, static_cast<float>(in[i]));
        break;
    }
    return out;
}

// Interleaved frames of `from` channels as frames of `to` channels.
std::vector<double> mix(const std::vector<double>& in, int from, int to)
{
    if (from == to)
        return in;
    const std::size_t frames = in.size() / static_cast<std::size_t>(from);
    std::vector<double> out(frames * static_cast<std::size_t>(to));
    for (std::size_t i = 0; i < frames; ++i) {
        const double* f = &in[i * from];
        double* o = &out[i * to];
        double sum = 0;
        for (int c = 0; c < from; ++c)
            sum += f[c];
        const double average = sum / from;
        for (int c = 0; c < to; ++c) {
            if (to == 1)
                o[c] = average;
            else if (from == 1)
                o[c] = f[0];
            else
                o[c] = c < from ? f[c] : average;
        }
    }
    return out;
}

// Interleaved frames at one rate as frames at another, by straight lines
// between neighbouring frames.
std::vector<double> resample(const std::vector<double>& in, int channels, int from, int to)
{
    if (from == to)
        return in;
    const std::size_t inFrames = in.size() / static_cast<std::size_t>(channels);
    // output frame i sits at input position i * from / to; kept as a whole
    // part and a remainder so that long cues do not drift
    const auto fromRate = static_cast<std::uint64_t>(from);
    const auto toRate = static_cast<std::uint64_t>(to);
    const std::size_t outFrames = std::max<std::size_t>(1, inFrames * toRate / fromRate);
    std::vector<double> out(outFrames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < outFrames; ++i) {
        const std::uint64_t at = i * fromRate;
        const std::size_t i0 = std::min<std::size_t>(at / toRate, inFrames - 1);
        const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        const double t = double(at % toRate) / double(toRate);
        for (int c = 0; c < channels; ++c) {
            const double a = in[i0 * channels + c], b = in[i1 * channels + c];
            out[i * channels + c] = a + (b - a) * t;
        }
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> convertPcm(std::span<const std::uint8_t> in, const WavFormat& from,
                                     const WavFormat& to)
{
    if (from.channels < 1 || to.channels < 1 || from.sampleRate < 1 || to.sampleRate < 1)
        return {};
    const std::size_t frames = in.size() / static_cast<std::size_t>(from.bytesPerFrame());
    if (frames == 0)
        return {};
    const std::size_t bytes = frames * static_cast<std::size_t>(from.bytesPerFrame());
    if (from == to) // the usual case: our cues are in the stream's format
        return {in.begin(), in.begin() + static_cast<std::ptrdiff_t>(bytes)};
    const auto samples = decode(in, from.sample, frames * static_cast<std::size_t>(from.channels));
    return encode(resample(mix(samples, from.channels, to.channels), to.channels,
                           from.sampleRate, to.sampleRate),
                  to.sample);
}

std::vector<std::uint8_t> silence(const WavFormat& format, std::size_t frames)
{
    const std::uint8_t zero = format.sample == Sample::UInt8 ? 0x80 : 0x00;
    return std::vector<std::uint8_t>(frames * static_cast<std::size_t>(format.bytesPerFrame()),
                                     zero);
}

} // namespace cantrello
