// SPDX-License-Identifier: GPL-3.0-or-later
// The one source the player's audio sink reads, for as long as the player
// lives. It holds the samples of the cue now playing; a new cue replaces them,
// and the sink simply reads on. When the cue runs out the stream has nothing
// to give for now, but it never ends: the sink then waits, idle, until the
// next cue announces itself with readyRead().
#pragma once

#include <QIODevice>

#include <cstdint>
#include <vector>

namespace cantrello {

class CueStream final : public QIODevice {
public:
    // frameBytes: reads hand out whole frames only
    explicit CueStream(int frameBytes, QObject* parent = nullptr);

    // Plays `samples` from their start, cutting off whatever is left of the
    // cue before.
    void setCue(std::vector<std::uint8_t> samples);
    // Silence from now on.
    void clear();

    bool isSequential() const override { return true; }
    // Never at its end, or the sink would drain and close its stream. The
    // sound server's thread asks this too, so it must read no state.
    bool atEnd() const override { return false; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const int frameBytes_;
    std::vector<std::uint8_t> samples_;
    std::size_t position_ = 0;
};

} // namespace cantrello
