// SPDX-License-Identifier: GPL-3.0-or-later
// Cue files damaged in the ways a disk, a packager or a curious player can
// damage them, for every test that checks that such a cue plays nothing and
// holds nothing up: the one table of them, so that a damage added here is
// tried by the wave gate, by the window and on a real sound server alike.
#pragma once

#include "WaveBuilder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace support {

inline const QStringList cueDamages{
    "missing", "zero bytes", "truncated header", "format chunk cut short", "random bytes",
    // well-formed, but in a format the event-sound library does not play;
    // each has samples, so that only its format can refuse it
    "unsupported format", "32-bit", "float", "WAVE_FORMAT_EXTENSIBLE",
    // not a file to read as one: too large to load, not a file at all, one
    // whose read would wait for a writer for ever, one we may not read
    "very large", "folder", "named pipe", "unreadable"};

// A cue in good order: a tenth of a second of a square wave, 16-bit mono.
inline QByteArray playableCue()
{
    QByteArray samples;
    for (int i = 0; i < 4410; ++i)
        samples += wave::le16(quint16(i / 50 % 2 ? 8000 : -8000));
    return wave::wav(1, 1, 44100, 16, samples);
}

// Whether `damage` does not hold on this machine: root reads an "unreadable"
// file all the same, so a test skips that damage when it runs as root.
inline bool damageIsMoot(const QString& damage) { return damage == "unreadable" && geteuid() == 0; }

// Leaves at `path` a cue damaged as `damage` (one of cueDamages) says; false
// if the file system would not have it.
inline bool damageCue(const QString& path, const QString& damage)
{
    if (damage == "missing")
        return !QFileInfo::exists(path);
    if (damage == "folder")
        return QDir().mkpath(path);
    if (damage == "named pipe")
        return mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    const QByteArray silence(4000, 0);
    QByteArray bytes;
    if (damage == "truncated header") {
        bytes = QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16);
    } else if (damage == "format chunk cut short") { // its size, then the end
        bytes = playableCue().left(20);
    } else if (damage == "random bytes") {
        for (quint32 i = 0; i < 4096; ++i)
            bytes += char((i * 2654435761u) >> 13);
    } else if (damage == "unsupported format") { // ADPCM
        bytes = wave::wav(2, 1, 44100, 4, silence);
    } else if (damage == "32-bit") {
        bytes = wave::wav(1, 1, 44100, 32, silence);
    } else if (damage == "float") {
        bytes = wave::wav(3, 1, 44100, 32, silence);
    } else if (damage == "WAVE_FORMAT_EXTENSIBLE") {
        bytes = wave::extensible(silence);
    } else if (damage == "unreadable") { // a good cue, but for that
        bytes = playableCue();
    } else if (damage != "zero bytes" && damage != "very large") {
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    if (damage == "very large" && !f.resize(3LL * 1024 * 1024 * 1024)) // sparse: costs no disk
        return false;
    f.close();
    if (damage == "unreadable")
        return f.setPermissions({});
    return f.error() == QFileDevice::NoError;
}

} // namespace support
