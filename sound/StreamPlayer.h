// SPDX-License-Identifier: GPL-3.0-or-later
// The cue player on Qt Multimedia: one audio sink, opened at the first cue and
// kept until the player goes, reading one CueStream. A new cue swaps the
// stream's samples; no stream is ever closed or deleted while cues come and
// go, so nothing is destroyed that the sound server's thread may still touch.
#pragma once

#include "CuePlayerInterface.h"
#include "WavFile.h"

#include <memory>

class QAudioSink;

namespace cantrello {

class CueStream;

class StreamPlayer final : public CuePlayer {
public:
    StreamPlayer();
    ~StreamPlayer() override;
    bool play(const QString& path) override;

    // What the sound server buffers: the longest a replaced cue goes on
    // sounding, and the slack the audio thread has before the sound breaks up.
    static constexpr int bufferMs = 100;

private:
    bool openSink();

    WavFormat format_;
    std::unique_ptr<CueStream> stream_;
    std::unique_ptr<QAudioSink> sink_;
    bool closing_ = false;
};

} // namespace cantrello
