// SPDX-License-Identifier: GPL-3.0-or-later
// Synthesises the game's four sound cues as 16-bit mono wave files.
// Usage: makecues <output folder>
// Deterministic: the same source always writes the same bytes.
#include "CueFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int rate = 44100;
constexpr double pi = std::numbers::pi;
constexpr double peak = 0.891;      // -1 dBFS
constexpr double tailSeconds = 0.3; // padding a closing stream may swallow

using Signal = std::vector<double>;

Signal silence(double seconds) { return Signal(static_cast<std::size_t>(seconds * rate), 0.0); }

void mixAt(Signal& out, const Signal& in, double at)
{
    const auto start = static_cast<std::size_t>(at * rate);
    if (out.size() < start + in.size())
        out.resize(start + in.size(), 0.0);
    for (std::size_t i = 0; i < in.size(); ++i)
        out[start + i] += in[i];
}

// A struck bell: a few inharmonic partials, each dying away at its own pace.
Signal bell(double freq, double seconds)
{
    Signal s = silence(seconds);
    const double partials[][3] = {
        {1.0, 1.0, 3.0}, {2.0, 0.45, 5.0}, {3.01, 0.25, 8.0}, {4.2, 0.12, 11.0}};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        for (const auto& p : partials)
            s[i] += p[1] * std::exp(-p[2] * t) * std::sin(2 * pi * freq * p[0] * t);
    }
    return s;
}

// A brass note: harmonics with a soft attack, a little vibrato and a brightness
// that follows `bright(t)` (0 dull, 1 bright), which makes the "wah".
Signal brass(double freq, double seconds, const std::function<double(double)>& bright,
             double glide = 0.0)
{
    Signal s = silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        const double f = freq * (1.0 + glide * t / seconds) *
                         (1.0 + 0.006 * std::sin(2 * pi * 5.5 * t) * std::min(1.0, t * 4));
        phase += 2 * pi * f / rate;
        const double b = std::clamp(bright(t), 0.0, 1.0);
        double v = 0;
        for (int h = 1; h <= 9; ++h)
            v += std::pow(0.35 + 0.5 * b, h - 1) / h * std::sin(h * phase);
        const double attack = std::min(1.0, t / 0.03);
        const double release = std::min(1.0, (seconds - t) / 0.06);
        s[i] = v * attack * release;
    }
    return s;
}

// A hoof striking turf: a low thud with a short burst of grit on top.
Signal hoof(std::uint32_t& noise, double weight)
{
    Signal s = silence(0.09);
    double low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        noise = noise * 1664525u + 1013904223u;
        const double white = (noise >> 8) / double(1u << 24) * 2 - 1;
        low += 0.18 * (white - low); // one-pole low-pass
        const double thud = std::sin(2 * pi * (95 - 300 * t) * t) * std::exp(-38 * t);
        s[i] = weight * (0.9 * thud + 1.4 * low * std::exp(-60 * t));
    }
    return s;
}

Signal chime()
{
    Signal out;
    const double notes[] = {1046.50, 1318.51, 1567.98, 2093.00}; // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i)
        mixAt(out, bell(notes[i], 0.9), 0.085 * i);
    return out;
}

Signal gallop()
{
    Signal out;
    std::uint32_t noise = 12345;
    // four beats to a stride, the last one heaviest, quickening a little
    double at = 0.0;
    for (int stride = 0; stride < 5; ++stride) {
        const double gap = 0.085 - 0.004 * stride;
        for (int beat = 0; beat < 4; ++beat) {
            mixAt(out, hoof(noise, beat == 3 ? 1.0 : 0.7), at);
            at += beat == 3 ? gap * 2.6 : gap;
        }
    }
    return out;
}

Signal fanfare()
{
    Signal out;
    const auto steady = [](double) { return 0.85; };
    struct Note {
        double freq, at, length;
    };
    // G4 C5 E5, a quick G5 G5, then a held C6
    const Note notes[] = {{392.00, 0.00, 0.16}, {523.25, 0.17, 0.16}, {659.25, 0.34, 0.16},
                          {783.99, 0.51, 0.12}, {783.99, 0.65, 0.12}, {1046.50, 0.79, 0.95}};
    for (const Note& n : notes)
        mixAt(out, brass(n.freq, n.length, steady), n.at);
    return out;
}

Signal wahWah()
{
    Signal out;
    // the sad trombone: three falling steps and a long sagging last note
    const double steps[] = {233.08, 220.00, 207.65}; // Bb3 A3 Ab3
    const auto wah = [](double t) { return 0.5 - 0.5 * std::cos(2 * pi * t / 0.42); };
    for (int i = 0; i < 3; ++i)
        mixAt(out, brass(steps[i], 0.42, wah), 0.45 * i);
    const auto wobble = [](double t) { return 0.55 + 0.45 * std::sin(2 * pi * 6 * t); };
    mixAt(out, brass(196.00, 1.1, wobble, -0.06), 1.35); // G3, sagging
    return out;
}

void finish(Signal& s)
{
    double top = 0;
    for (double v : s)
        top = std::max(top, std::abs(v));
    const std::size_t fadeIn = rate / 200; // 5 ms
    const std::size_t fadeOut = rate / 40; // 25 ms
    for (std::size_t i = 0; i < s.size(); ++i) {
        double g = peak / top;
        if (i < fadeIn)
            g *= double(i) / fadeIn;
        if (s.size() - i <= fadeOut)
            g *= double(s.size() - 1 - i) / fadeOut;
        s[i] *= g;
    }
    const Signal tail = silence(tailSeconds);
    s.insert(s.end(), tail.begin(), tail.end());
}

void put32(std::ofstream& f, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::ofstream& f, std::uint16_t v)
{
    f.put(static_cast<char>(v & 0xFF));
    f.put(static_cast<char>(v >> 8));
}

bool writeWav(const std::string& path, Signal s)
{
    finish(s);
    std::ofstream f(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1); // PCM
    put16(f, 1); // mono
    put32(f, rate);
    put32(f, rate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    for (double v : s)
        put16(f, static_cast<std::uint16_t>(
                     static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    return static_cast<bool>(f);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makecues <output folder>\n");
        return 2;
    }
    using cantrello::Cue;
    const auto path = [dir = std::string(argv[1])](Cue cue) {
        return dir + "/" + cantrello::cueFileName(cue);
    };
    const bool ok = writeWav(path(Cue::NewGame), chime()) &&
                    writeWav(path(Cue::RaceStart), gallop()) &&
                    writeWav(path(Cue::GameWon), fanfare()) &&
                    writeWav(path(Cue::GameLost), wahWah());
    return ok ? 0 : 1;
}
