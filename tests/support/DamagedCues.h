// SPDX-License-Identifier: GPL-3.0-or-later
// Cue files damaged in the ways a disk, a packager or a curious player can
// damage them, for every test that checks that such a cue plays nothing and
// holds nothing up.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

namespace support {

inline const QStringList cueDamages{"missing",      "zero bytes",         "truncated header",
                                    "random bytes", "unsupported format", "very large",
                                    "folder",       "named pipe",         "unreadable"};

// A cue in good order: a tenth of a second of a square wave, 16-bit mono.
inline QByteArray playableCue()
{
    const auto le = [](quint32 v, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i)
            b += char((v >> (8 * i)) & 0xFF);
        return b;
    };
    QByteArray samples;
    for (int i = 0; i < 4410; ++i)
        samples += le(quint16(i / 50 % 2 ? 8000 : -8000), 2);
    const QByteArray fmt = le(1, 2) + le(1, 2) + le(44100, 4) + le(88200, 4) + le(2, 2) + le(16, 2);
    const QByteArray body = "WAVEfmt " + le(16, 4) + fmt + "data" + le(samples.size(), 4) + samples;
    return "RIFF" + le(body.size(), 4) + body;
}

// Leaves at `path` a cue damaged as `damage` (one of cueDamages) says; false
// if the file system would not have it. Root reads an "unreadable" file all
// the same: a test should skip that damage when it runs as root.
inline bool damageCue(const QString& path, const QString& damage)
{
    if (damage == "missing")
        return !QFileInfo::exists(path);
    if (damage == "folder")
        return QDir().mkpath(path);
    if (damage == "named pipe") // a read from it would wait for a writer forever
        return mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (damage == "truncated header") {
        f.write(QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
    } else if (damage == "random bytes") {
        for (quint32 i = 0; i < 4096; ++i)
            f.putChar(char((i * 2654435761u) >> 13));
    } else if (damage == "unsupported format") { // a complete ADPCM header
        f.write(QByteArray::fromHex("524946462400000057415645666d7420100000000200010044ac0000"
                                    "88580100040004006461746100000000"));
    } else if (damage == "very large") {
        f.resize(3LL * 1024 * 1024 * 1024); // sparse: costs no disk
    } else if (damage == "unreadable") {    // a good cue, but for that
        f.write(playableCue());
        f.close();
        return f.setPermissions({});
    } else if (damage != "zero bytes") {
        return false;
    }
    return f.error() == QFileDevice::NoError;
}

} // namespace support
