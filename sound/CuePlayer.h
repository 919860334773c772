#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QObject>

#include <optional>

class QAudioSink;

namespace cantrello {

struct WavView;

// Owns the one stream that is playing, if any.
class CuePlayer : public QObject {
    Q_OBJECT
public:
    explicit CuePlayer(QObject* parent = nullptr);
    ~CuePlayer() override;

    void play(const QString& path);
    void stop();
    bool isPlaying() const;

    // Largest file we will read: our cues are a few hundred kilobytes.
    static constexpr qint64 maxFileBytes = 16 * 1024 * 1024;
    // The samples of a file, or nothing when it is not a playable wave file.
    static std::optional<QByteArray> loadSamples(const QString& path, WavView* view);

private:
    QAudioSink* sink_ = nullptr;
    QBuffer buffer_;
    QByteArray samples_;
};

} // namespace cantrello
