// SPDX-License-Identifier: GPL-3.0-or-later
// Wave files built byte by byte, so that a test can say exactly which field
// is wrong: the RIFF container, its chunks and the format chunk's fields.
#pragma once

#include <QByteArray>

namespace support::wave {

inline QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}
inline QByteArray le16(quint16 v) { return le32(v).left(2); }

// A RIFF chunk, an odd-sized body padded to an even length as RIFF asks.
inline QByteArray chunk(const char* id, const QByteArray& body, qint64 declared = -1)
{
    const QByteArray c = QByteArray(id, 4) + le32(quint32(declared < 0 ? body.size() : declared));
    return c + body + QByteArray(body.size() % 2, '\0');
}
inline QByteArray riff(const QByteArray& chunks)
{
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}
// The 16 bytes every format chunk starts with; tag 1 is PCM, 3 float, 2 ADPCM.
inline QByteArray format(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
    const quint16 align = quint16(channels * bits / 8);
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}
// A minimal wave file.
inline QByteArray wav(quint16 tag, quint16 channels, quint32 rate, quint16 bits,
                      const QByteArray& data, qint64 declaredData = -1)
{
    return riff(chunk("fmt ", format(tag, channels, rate, bits)) +
                chunk("data", data, declaredData));
}
// 16-bit mono PCM as WAVE_FORMAT_EXTENSIBLE describes it, with the PCM
// sub-format's GUID.
inline QByteArray extensible(const QByteArray& data)
{
    const QByteArray pcm("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 16);
    const QByteArray extension = le16(22) + le16(16) + le32(4) + pcm; // 16 valid bits, centre
    return riff(chunk("fmt ", format(0xFFFE, 1, 44100, 16) + extension) + chunk("data", data));
}

} // namespace support::wave
