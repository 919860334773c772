// The cue player as a module the game loads at run time, on its audio thread:
// Qt Multimedia and the sound server's client libraries then load while the
// window is already up, instead of delaying the first frame.
#include "CuePlayer.h"

#include <QString>

extern "C" {

Q_DECL_EXPORT void* cantrello_audio_create() { return new cantrello::CuePlayer; }

Q_DECL_EXPORT void cantrello_audio_play(void* player, const QString* path)
{
    static_cast<cantrello::CuePlayer*>(player)->play(*path);
}

Q_DECL_EXPORT void cantrello_audio_destroy(void* player)
{
    delete static_cast<cantrello::CuePlayer*>(player);
}
}
