// SPDX-License-Identifier: GPL-3.0-or-later
#include "Timbre.h"

#include "CueFiles.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace e2e {

namespace {

// Tells which cue a recording holds by the colour of its sound. parseWav16() turns a WAV file's
// bytes into samples; timbre() starts at their onset, sums the power spectra of the frames there
// and reduces them to seven octave shares and a flatness, in dB. cueTimbres() does so for the cue
// files, identifyCue() for the recording, which it gives to the cue at the smallest distance().
// Failures travel as an empty optional, vector or match.
constexpr int frameSize = 2048; // ~46 ms at 44.1 kHz: a 21 Hz resolution
constexpr int hop = frameSize / 2;
constexpr double lowest = 62.5;
// Seven octaves, as many as timbre() has bands: 62.5 * 128 = 8000.
constexpr double highest = lowest * (1 << 7); // 8 kHz

// Shares below -40 dB are left out: they are little more than the noise of
// whatever way the sound took, and would swamp the differences that matter.
double dB(double ratio) { return 10 * std::log10(std::max(ratio, 1e-4)); }

// Whether a frame holds a dropout: 5 ms at the level of silence. A stream
// that starved on a busy machine has gaps like that, whose hard edges would
// spread power over every octave; frames with one are left out, of the cue
// files the same as of a recording.
bool hasDropout(const qint16* s, int n, int rate)
{
    // At 44.1 kHz, 220 samples in a row; a single one at 32 or beyond starts the count again.
    const int longest = rate / 200;
    int run = 0;
    for (int i = 0; i < n; ++i) {
        run = std::abs(int(s[i])) < 32 ? run + 1 : 0;
        if (run >= longest)
            return true;
    }
    return false;
}

// The mean power spectrum of Hann-windowed frames, bins up to 8 kHz: a plain
// DFT, which over a few hundred milliseconds costs little.
std::vector<double> powerSpectrum(const qint16* s, qsizetype n, int rate)
{
    // At 44.1 kHz, 8000 * 2048 / 44100 is 371.5, so 372 bins, 0 to 371; at low rates the cap keeps
    // them below half the rate.
    const int bins = std::min(frameSize / 2, int(highest * frameSize / rate) + 1);
    std::vector<double> cosine(frameSize), sine(frameSize), window(frameSize);
    for (int i = 0; i < frameSize; ++i) {
        cosine[i] = std::cos(2 * std::numbers::pi * i / frameSize);
        sine[i] = std::sin(2 * std::numbers::pi * i / frameSize);
        window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / frameSize);
    }
    std::vector<double> power(bins, 0.0), x(frameSize);
    for (qsizetype start = 0; start + frameSize <= n; start += hop) {
        // With every frame left out the power stays zero, which timbre() turns into no result.
        if (hasDropout(s + start, frameSize, rate))
            continue;
        for (int i = 0; i < frameSize; ++i)
            x[i] = s[start + i] / 32768.0 * window[i];
        // Bin 0, the constant offset, is skipped and stays zero.
        for (int k = 1; k < bins; ++k) {
            double re = 0, im = 0;
            // `at` is k * i modulo the frame size, so one table serves all bins; the mask works
            // only while frameSize is a power of two.
            for (int i = 0, at = 0; i < frameSize; ++i, at = (at + k) & (frameSize - 1)) {
                re += x[i] * cosine[at];
                im -= x[i] * sine[at];
            }
            // A sum over the frames, not divided by their number: timbre() uses only ratios, where
            // it cancels.
            power[k] += re * re + im * im;
        }
    }
    return power;
}

} // namespace

qsizetype onset(const QVector<qint16>& samples, int threshold)
{
    const auto it = std::find_if(samples.cbegin(), samples.cend(),
                                 [threshold](qint16 v) { return std::abs(int(v)) >= threshold; });
    // -1 when no sample reaches the threshold, as for an empty recording.
    return it == samples.cend() ? -1 : it - samples.cbegin();
}

std::optional<Timbre> timbre(const QVector<qint16>& samples, int rate, double seconds)
{
    const qsizetype from = onset(samples);
    const auto length = qsizetype(seconds * rate);
    // A length below one frame would leave powerSpectrum() nothing to sum.
    if (rate <= 0 || from < 0 || samples.size() - from < length || length < frameSize)
        return std::nullopt;
    const std::vector<double> power = powerSpectrum(samples.constData() + from, length, rate);

    Timbre t;
    double total = 0, logSum = 0;
    int counted = 0;
    std::array<double, 7> octave{};
    const double top = *std::max_element(power.begin(), power.end());
    for (std::size_t k = 1; k < power.size(); ++k) {
        const double f = double(k) * rate / frameSize;
        if (f < lowest || f >= highest)
            continue;
        // 440 Hz is 2.8 octaves above 62.5, so band 2 (250 to 500 Hz); the clamp keeps a rounded
        // logarithm inside the array.
        const int band = std::clamp(int(std::log2(f / lowest)), 0, 6);
        octave[band] += power[k];
        total += power[k];
        // The small terms keep an empty bin from giving log(0), which would pull the whole
        // geometric mean to zero.
        logSum += std::log(power[k] + 1e-12 * top + std::numeric_limits<double>::min());
        ++counted;
    }
    if (total <= 0 || counted == 0)
        return std::nullopt;
    for (int b = 0; b < 7; ++b)
        t.octaves[b] = dB(octave[b] / total);
    // Geometric over arithmetic mean: near 0 dB for evenly spread power, far below for a few pure
    // tones.
    t.flatness = dB(std::exp(logSum / counted) / (total / counted));
    return t;
}

// Euclidean over eight dB values, the flatness weighing as much as one octave.
double distance(const Timbre& a, const Timbre& b)
{
    double sum = 0;
    for (std::size_t i = 0; i < a.octaves.size(); ++i)
        sum += (a.octaves[i] - b.octaves[i]) * (a.octaves[i] - b.octaves[i]);
    sum += (a.flatness - b.flatness) * (a.flatness - b.flatness);
    return std::sqrt(sum);
}

QString CueMatch::report() const
{
    QString r;
    for (auto it = distances.cbegin(); it != distances.cend(); ++it)
        r += QStringLiteral("%1 %2 dB  ").arg(it.key()).arg(it.value(), 0, 'f', 1);
    return r + QStringLiteral("-> %1, margin %2").arg(best.isEmpty() ? "nothing" : best).arg(margin, 0, 'f', 1);
}

QMap<QString, Timbre> cueTimbres(const QString& folder)
{
    QMap<QString, Timbre> cues;
    for (cantrello::Cue cue : cantrello::allCues) {
        const QString name = QString::fromLatin1(cantrello::cueFileName(cue));
        int rate = 0;
        const QVector<qint16> samples = readWav(folder + "/" + name, &rate);
        // A cue that can't be read or is too short gets no entry, so identifyCue() can never name
        // it.
        if (const auto t = timbre(samples, rate, timbreSeconds))
            cues[name] = *t;
    }
    return cues;
}

CueMatch identifyCue(const QVector<qint16>& recording, int rate,
                     const QMap<QString, Timbre>& cues)
{
    CueMatch match;
    const auto heard = timbre(recording, rate, timbreSeconds);
    if (!heard)
        return match;
    for (auto it = cues.cbegin(); it != cues.cend(); ++it)
        match.distances[it.key()] = distance(*heard, it.value());
    // Distances 5, 2, 3 end with best 2 and next 3, a margin of 1.5; a lone cue leaves next, and
    // so the margin, infinite.
    double best = std::numeric_limits<double>::infinity(), next = best;
    for (auto it = match.distances.cbegin(); it != match.distances.cend(); ++it) {
        if (it.value() < best) {
            next = best;
            best = it.value();
            match.best = it.key();
        } else {
            next = std::min(next, it.value());
        }
    }
    match.margin = next / std::max(best, 0.1); // a perfect match counts as 0.1 dB off
    return match;
}

std::optional<Wav16> parseWav16(const QByteArray& file)
{
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    Wav16 wav;
    for (qsizetype pos = 12; file.size() - pos >= 8;) {
        const QByteArray id = file.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes + pos + 4);
        const qsizetype body = pos + 8;
        const qsizetype available = file.size() - body;
        if (id == "fmt ") {
            // Only plain PCM (format 1) with 16 bits a sample is taken.
            if (size < 16 || size > quint32(available) ||
                qFromLittleEndian<quint16>(bytes + body) != 1 ||
                qFromLittleEndian<quint16>(bytes + body + 14) != 16)
                return std::nullopt;
            wav.channels = qFromLittleEndian<quint16>(bytes + body + 2);
            wav.rate = int(qFromLittleEndian<quint32>(bytes + body + 4));
            if (wav.channels < 1 || wav.rate < 1)
                return std::nullopt;
        } else if (id == "data") {
            // The format must come before the data; this also keeps the division below from being
            // by zero.
            if (wav.channels == 0)
                return std::nullopt;
            // A declared size beyond the file's end is cut to what is there, which readRecording()
            // relies on. With 1001 bytes left in stereo, 250 frames are read and the odd byte
            // dropped.
            const qsizetype frames = std::min(qsizetype(size), available) / (2 * wav.channels);
            if (frames == 0)
                return std::nullopt;
            wav.samples.resize(frames * wav.channels);
            for (qsizetype i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = qFromLittleEndian<qint16>(bytes + body + 2 * i);
            return wav;
        }
        // Unlike the data, any other chunk must fit in the file.
        if (size > quint32(available))
            return std::nullopt;
        // A chunk of 5 bytes takes up 6.
        pos = body + size + (size & 1u); // chunks are word aligned
    }
    return std::nullopt;
}

// On failure the samples are empty and the rate 0, which timbre() refuses.
QVector<qint16> readWav(const QString& path, int* rate)
{
    *rate = 0;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // our cues are 16-bit mono, as tools/makecues.cpp writes them
    const auto wav = parseWav16(f.readAll());
    if (!wav || wav->channels != 1)
        return {};
    *rate = wav->rate;
    return wav->samples;
}

} // namespace e2e
