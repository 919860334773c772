#include "CuePlayer.h"

#include "WavFile.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>

namespace cantrello {

namespace {
QAudioFormat toQt(const WavFormat& f)
{
    QAudioFormat q;
    q.setSampleRate(f.sampleRate);
    q.setChannelCount(f.channels);
    switch (f.sample) {
    case WavFormat::Sample::UInt8:
        q.setSampleFormat(QAudioFormat::UInt8);
        break;
    case WavFormat::Sample::Int16:
        q.setSampleFormat(QAudioFormat::Int16);
        break;
    case WavFormat::Sample::Int32:
        q.setSampleFormat(QAudioFormat::Int32);
        break;
    case WavFormat::Sample::Float:
        q.setSampleFormat(QAudioFormat::Float);
        break;
    }
    return q;
}
} // namespace

CuePlayer::CuePlayer(QObject* parent) : QObject(parent) {}

CuePlayer::~CuePlayer() { stop(); }

std::optional<QByteArray> CuePlayer::loadSamples(const QString& path, WavView* view)
{
    // isFile() turns away folders, sockets and pipes, which could block a read
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= 0 || info.size() > maxFileBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(maxFileBytes);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto parsed = parseWav({data, static_cast<std::size_t>(bytes.size())});
    if (!parsed)
        return std::nullopt;
    *view = *parsed;
    return bytes.mid(static_cast<qsizetype>(parsed->dataOffset),
                     static_cast<qsizetype>(parsed->dataSize));
}

void CuePlayer::stop()
{
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
        delete sink_;
        sink_ = nullptr;
    }
    buffer_.close();
}

bool CuePlayer::isPlaying() const { return sink_ != nullptr; }

void CuePlayer::play(const QString& path)
{
    stop();
    WavView view;
    auto samples = loadSamples(path, &view);
    if (!samples)
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const QAudioFormat format = toQt(view.format);
    if (device.isNull() || !device.isFormatSupported(format))
        return;

    samples_ = std::move(*samples);
    buffer_.setData(samples_);
    buffer_.open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(device, format, this);
    QAudioSink* sink = sink_;
    connect(sink_, &QAudioSink::stateChanged, this, [this, sink](QAudio::State state) {
        // the file has run out, or the device went away: let this stream go,
        // later, since a sink must not be deleted from its own signal
        if (state != QAudio::IdleState && state != QAudio::StoppedState)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, sink] {
                if (sink_ == sink)
                    stop();
            },
            Qt::QueuedConnection);
    });
    sink_->start(&buffer_);
}

} // namespace cantrello
