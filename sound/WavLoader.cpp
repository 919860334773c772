// SPDX-License-Identifier: GPL-3.0-or-later
#include "WavLoader.h"

#include <QFile>
#include <QFileInfo>

namespace cantrello {

std::optional<Pcm> loadWav(const QString& path)
{
    // isFile() turns away folders, sockets and pipes, which could block a read
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= 0 || info.size() > maxCueFileBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // the size we checked, not the limit: read() sets aside all it may get
    const QByteArray bytes = file.read(info.size());
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto view = parseWav({data, static_cast<std::size_t>(bytes.size())});
    if (!view)
        return std::nullopt;
    return Pcm{view->format, {data + view->dataOffset, data + view->dataOffset + view->dataSize}};
}

} // namespace cantrello
