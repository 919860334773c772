// SPDX-License-Identifier: GPL-3.0-or-later
#include "CueStream.h"

#include <algorithm>
#include <cstring>

namespace cantrello {

CueStream::CueStream(int frameBytes, QObject* parent)
    : QIODevice(parent), frameBytes_(std::max(1, frameBytes))
{
    // unbuffered: QIODevice would otherwise read ahead, and a replaced cue
    // would go on sounding from its buffer
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void CueStream::setCue(std::vector<std::uint8_t> samples)
{
    samples_ = std::move(samples);
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(frameBytes_));
    position_ = 0;
    emit readyRead(); // an idle sink starts reading again on this
}

void CueStream::clear()
{
    samples_.clear();
    position_ = 0;
}

qint64 CueStream::bytesAvailable() const
{
    return static_cast<qint64>(samples_.size() - position_) + QIODevice::bytesAvailable();
}

qint64 CueStream::readData(char* data, qint64 maxSize)
{
    const auto wanted = static_cast<std::size_t>(std::max<qint64>(0, maxSize));
    const std::size_t n =
        std::min(wanted - wanted % static_cast<std::size_t>(frameBytes_), samples_.size() - position_);
    if (n > 0)
        std::memcpy(data, samples_.data() + position_, n);
    position_ += n;
    return static_cast<qint64>(n);
}

} // namespace cantrello
