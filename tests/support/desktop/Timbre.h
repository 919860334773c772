// SPDX-License-Identifier: GPL-3.0-or-later
// Telling the game's cues apart by what they sound like, not by when they
// sound: the race cue is bursts of noise, the new-game cue a high bell, the
// won cue a brass fanfare and the lost cue a low trombone, so the share of
// their power in each octave and how noise-like their spectrum is differ far
// more between them than a slow machine, a late start or a gap in the sound
// can change them.
#pragma once

#include <QMap>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

namespace e2e {

struct Timbre {
    // share of the power in each octave from 62.5 Hz to 8 kHz, in dB
    std::array<double, 7> octaves{};
    // geometric over arithmetic mean of the power spectrum, in dB: near 0
    // for noise, far below for a few pure tones
    double flatness = 0;
};

// How long a stretch identifyCue() compares.
inline constexpr double timbreSeconds = 0.4;

// The first sample at least `threshold` loud (our cues peak near 29000), or -1.
qsizetype onset(const QVector<qint16>& samples, int threshold = 2000);

// The timbre of the `seconds` from the onset on; nothing when the sound is
// not that long.
std::optional<Timbre> timbre(const QVector<qint16>& samples, int rate, double seconds);

// How far apart two timbres are, in dB.
double distance(const Timbre& a, const Timbre& b);

// Which of the game's cues a recording is.
struct CueMatch {
    QString best;               // the file name of the nearest cue; empty when nothing sounded
    double margin = 0;          // distance to the next nearest over the distance to the best
    QMap<QString, double> distances;
    QString report() const;
};
// The timbre of each of the game's cue files in `folder`, by file name.
QMap<QString, Timbre> cueTimbres(const QString& folder);
// Compares the recording from its onset with each cue over the same stretch.
CueMatch identifyCue(const QVector<qint16>& recording, int rate,
                     const QMap<QString, Timbre>& cues);

// A wave file of 16-bit PCM, as our cues and the recordings of the sink are.
struct Wav16 {
    int rate = 0;
    int channels = 0;
    QVector<qint16> samples; // the channels interleaved
    double seconds() const { return double(samples.size()) / channels / rate; }
};
// Nothing for any other file. A data chunk that runs past the end of the file,
// as parecord leaves it while it writes or a copy cut short does, is read to
// the end; a last partial frame is left out.
std::optional<Wav16> parseWav16(const QByteArray& file);

// A 16-bit mono wave file's samples, as our cues are; empty for anything else.
QVector<qint16> readWav(const QString& path, int* rate);

} // namespace e2e
