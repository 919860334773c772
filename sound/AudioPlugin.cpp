// SPDX-License-Identifier: GPL-3.0-or-later
// The cue player as a Qt plugin, which the game loads on its audio thread.
#include "CuePlayerInterface.h"
#include "StreamPlayer.h"

#include <QObject>

namespace cantrello {

class AudioPlugin final : public QObject, public CuePlayerInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CuePlayerInterface_iid)
    Q_INTERFACES(cantrello::CuePlayerInterface)
public:
    std::unique_ptr<CuePlayer> createPlayer() override { return std::make_unique<StreamPlayer>(); }
};

} // namespace cantrello

#include "AudioPlugin.moc"
