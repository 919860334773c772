// SPDX-License-Identifier: GPL-3.0-or-later
#include "WavFile.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cantrello {

namespace {

std::uint32_t le32(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;

std::optional<WavFormat> readFormat(const std::uint8_t* p, std::uint32_t size)
{
    if (size < 16)
        return std::nullopt;
    std::uint16_t tag = le16(p);
    const int channels = le16(p + 2);
    const std::uint32_t rate = le32(p + 4);
    const int bits = le16(p + 14);
    if (tag == formatExtensible) {
        if (size < 40)
            return std::nullopt;
        tag = le16(p + 24); // first two bytes of the sub-format GUID
    }
    WavFormat f;
    if (tag == formatPcm && bits == 8)
        f.sample = WavFormat::Sample::UInt8;
    else if (tag == formatPcm && bits == 16)
        f.sample = WavFormat::Sample::Int16;
    else if (tag == formatPcm && bits == 32)
        f.sample = WavFormat::Sample::Int32;
    else if (tag == formatFloat && bits == 32)
        f.sample = WavFormat::Sample::Float;
    else
        return std::nullopt;
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
        return std::nullopt;
    f.channels = channels;
    f.sampleRate = static_cast<int>(rate);
    if (le16(p + 12) != f.bytesPerFrame())
        return std::nullopt;
    return f;
}

} // namespace

int WavFormat::bytesPerSample(Sample sample)
{
    return sample == Sample::UInt8 ? 1 : sample == Sample::Int16 ? 2 : 4;
}

int WavFormat::bytesPerFrame() const { return bytesPerSample(sample) * channels; }

double WavView::seconds() const
{
    const int frame = format.bytesPerFrame();
    return frame ? double(dataSize / frame) / format.sampleRate : 0.0;
}

std::optional<WavView> parseWav(std::span<const std::uint8_t> file)
{
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;

    std::optional<WavFormat> format;
    std::size_t pos = 12;
    while (file.size() - pos >= 8) {
        const std::uint8_t* chunk = file.data() + pos;
        const std::uint32_t size = le32(chunk + 4);
        const std::size_t body = pos + 8;
        const std::size_t available = file.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size > available)
                return std::nullopt;
            format = readFormat(chunk + 8, size);
            if (!format)
                return std::nullopt;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format)
                return std::nullopt;
            // a data chunk cut short by a truncated copy still plays what is there
            std::size_t bytes = size < available ? size : available;
            bytes -= bytes % format->bytesPerFrame();
            if (bytes == 0)
                return std::nullopt;
            return WavView{*format, body, bytes};
        }
        if (size > available)
            return std::nullopt;
        pos = body + size + (size & 1u); // chunks are word aligned
        if (pos > file.size())
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<WavView> readWavFile(const std::string& path)
{
    // not blocking: opening a named pipe would wait for a writer; what is
    // opened must then be a plain file
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<WavView> view;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        static_cast<std::size_t>(status.st_size) <= maxWavFileBytes) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        if (got == bytes.size())
            view = parseWav(bytes);
    }
    ::close(fd);
    return view;
}

} // namespace cantrello
