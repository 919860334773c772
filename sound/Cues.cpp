// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cues.h"

#include "CueFiles.h"
#include "CuePlayerInterface.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>

namespace cantrello {

// Lives on the audio thread, where queued requests reach it.
class Cues::Worker final : public QObject {
public:
    explicit Worker(Cues* cues) : cues_(cues) {}

    void start()
    {
        const QString gameDir = QCoreApplication::applicationDirPath();
        for (const QString& dir :
             {gameDir, joinPath(gameDir, QStringLiteral(CANTRELLO_PLUGINS_FROM_GAME))}) {
            // QPluginLoader adds the platform's prefix and suffix. It never
            // unloads the library: Qt may still hold on to it at exit.
            QPluginLoader loader(joinPath(dir, QStringLiteral("cantrello-audio")));
            if (auto* plugin = qobject_cast<CuePlayerInterface*>(loader.instance())) {
                player_ = plugin->createPlayer();
                return;
            }
        }
    }
    void finish()
    {
        // Deleting the player deletes its audio sink, whose destructor runs
        // this thread's event loop; requests delivered then must find no
        // player, so it leaves player_ before it goes.
        std::unique_ptr<CuePlayer> going = std::move(player_);
        going.reset();
    }
    void play(const QString& path)
    {
        const bool sounding = player_ && player_->play(path);
        emit cues_->handled(path, sounding);
    }

private:
    Cues* const cues_;
    std::unique_ptr<CuePlayer> player_;
};

Cues::Cues(QObject* parent) : QObject(parent), worker_(std::make_unique<Worker>(this))
{
    thread_.setObjectName(QStringLiteral("audio"));
    worker_->moveToThread(&thread_);
    // both run on the audio thread; neither posts an event, since none is
    // delivered while the thread is ending or the application going
    connect(
        &thread_, &QThread::started, worker_.get(), [w = worker_.get()] { w->start(); },
        Qt::DirectConnection);
    connect(
        &thread_, &QThread::finished, worker_.get(), [w = worker_.get()] { w->finish(); },
        Qt::DirectConnection);
    thread_.start();
}

Cues::~Cues()
{
    thread_.quit();
    thread_.wait();
    // requests still queued for the worker go with it, unplayed
}

void Cues::play(Cue cue) { playFile(cuePath(QCoreApplication::applicationDirPath(), cue)); }

void Cues::playFile(const QString& path)
{
    QMetaObject::invokeMethod(
        worker_.get(), [w = worker_.get(), path] { w->play(path); }, Qt::QueuedConnection);
}

QString Cues::joinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString Cues::cuePath(const QString& gameDir, Cue cue)
{
    const QString name = QString::fromLatin1(cueFileName(cue));
    const QString beside = joinPath(gameDir, name);
    if (QFileInfo::exists(beside))
        return beside;
    return joinPath(joinPath(gameDir, QStringLiteral(CANTRELLO_DATA_FROM_GAME)), name);
}

} // namespace cantrello
