#include "modSound.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QPointer>
#include <QThread>

namespace {

// Cues play on a thread of their own: loading the sound libraries, reading a
// file and opening a stream on the sound server take time that the window
// must not wait for. The player comes from the audio module beside the
// executable, loaded by the thread itself; without it the game is silent.
class AudioThread final : public QObject {
public:
    explicit AudioThread(QObject* app) : QObject(app)
    {
        thread_.setObjectName("audio");
        worker_.moveToThread(&thread_);
        // both run on the audio thread; neither posts an event, since none is
        // delivered while the application is being torn down
        connect(
            &thread_, &QThread::started, &worker_, [this] { load(); }, Qt::DirectConnection);
        connect(
            &thread_, &QThread::finished, &worker_, [this] { unload(); }, Qt::DirectConnection);
        thread_.start();
    }
    ~AudioThread() override
    {
        thread_.quit();
        thread_.wait();
    }
    void play(const QString& path)
    {
        QMetaObject::invokeMethod(
            &worker_,
            [this, path] {
                if (player_)
                    play_(player_, &path);
            },
            Qt::QueuedConnection);
    }

private:
    using Create = void* (*)();
    using Play = void (*)(void*, const QString*);
    using Destroy = void (*)(void*);

    void load()
    {
        library_.setFileName(QCoreApplication::applicationDirPath() + "/cantrello-audio");
        const auto create = reinterpret_cast<Create>(library_.resolve("cantrello_audio_create"));
        play_ = reinterpret_cast<Play>(library_.resolve("cantrello_audio_play"));
        destroy_ = reinterpret_cast<Destroy>(library_.resolve("cantrello_audio_destroy"));
        if (create && play_ && destroy_)
            player_ = create();
    }
    void unload()
    {
        if (player_)
            destroy_(player_);
        player_ = nullptr;
        // the module stays mapped: Qt's libraries may still hold on to it at exit
    }

    QThread thread_;
    QObject worker_; // lives on the audio thread, for queued calls to reach it
    QLibrary library_;
    void* player_ = nullptr;
    Play play_ = nullptr;
    Destroy destroy_ = nullptr;
};

} // namespace

void modSound::PlayWav(const std::string& path)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    // one audio thread for the life of the application, ended with it
    static QPointer<AudioThread> audio;
    if (!audio)
        audio = new AudioThread(app);
    audio->play(QFile::decodeName(QByteArray::fromStdString(path)));
}
