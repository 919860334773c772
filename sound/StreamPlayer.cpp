// SPDX-License-Identifier: GPL-3.0-or-later
#include "StreamPlayer.h"

#include "CueStream.h"
#include "WavLoader.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <optional>

namespace cantrello {

namespace {

std::optional<WavFormat> toWav(const QAudioFormat& q)
{
    WavFormat f;
    switch (q.sampleFormat()) {
    case QAudioFormat::UInt8:
        f.sample = WavFormat::Sample::UInt8;
        break;
    case QAudioFormat::Int16:
        f.sample = WavFormat::Sample::Int16;
        break;
    case QAudioFormat::Int32:
        f.sample = WavFormat::Sample::Int32;
        break;
    case QAudioFormat::Float:
        f.sample = WavFormat::Sample::Float;
        break;
    default:
        return std::nullopt;
    }
    f.channels = q.channelCount();
    f.sampleRate = q.sampleRate();
    if (f.channels < 1 || f.sampleRate < 1)
        return std::nullopt;
    return f;
}

} // namespace

StreamPlayer::StreamPlayer() = default;

StreamPlayer::~StreamPlayer()
{
    closing_ = true;
    if (sink_) {
        // closes the server's stream and unhooks its callbacks; a feed still
        // queued for the sink then finds it stopped and does nothing
        sink_->stop();
        // Qt's PulseAudio sink runs the event loop in its destructor: a cue
        // delivered then must not touch this player (see play())
        sink_.reset();
    }
    stream_.reset(); // after the sink, which reads it
}

bool StreamPlayer::openSink()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    // our cues' own format, which then passes through unchanged
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        format = device.preferredFormat();
    const auto wav = toWav(format);
    if (!wav)
        return false;
    format_ = *wav;
    stream_ = std::make_unique<CueStream>(format_.bytesPerFrame());
    sink_ = std::make_unique<QAudioSink>(device, format);
    // a replaced cue sounds on for as long as what the server already holds:
    // keep that short rather than leave it to the server
    sink_->setBufferSize(format.bytesForDuration(bufferMs * 1000));
    return true;
}

bool StreamPlayer::play(const QString& path)
{
    if (closing_)
        return false;
    auto cue = loadWav(path);
    if (stream_)
        stream_->clear(); // cut off, even for a cue that will not play
    if (!cue || (!sink_ && !openSink()))
        return false;
    auto samples = convertPcm(cue->bytes, cue->format, format_);
    // The server starts a stream only once it holds a buffer's worth, and
    // a cue should sound to its very end: a buffer of silence after each.
    const auto tail =
        silence(format_, static_cast<std::size_t>(format_.sampleRate) * bufferMs / 1000);
    samples.insert(samples.end(), tail.begin(), tail.end());
    stream_->setCue(std::move(samples));
    // the first cue, or the server dropped our stream: open one on the same sink
    if (sink_->state() == QAudio::StoppedState)
        sink_->start(stream_.get());
    return sink_->state() != QAudio::StoppedState;
}

} // namespace cantrello
