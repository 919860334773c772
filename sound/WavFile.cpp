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

// The library refuses a file or a chunk that declares this much or more.
constexpr std::uint32_t libraryLimit = 64 * 1024 * 1024;

// Walks from `pos` to the chunk named `id` as the library does: every chunk on
// the way declares a size it accepts, and the next one starts right after its
// body, for the library skips no pad byte. Then `pos` is where the chunk's
// body starts and `size` what it declares, which may run past the end.
bool skipToChunk(std::span<const std::uint8_t> file, std::size_t& pos, const char* id,
                 std::uint32_t& size)
{
    while (file.size() - pos >= 8) {
        const std::uint8_t* chunk = file.data() + pos;
        size = le32(chunk + 4);
        if (size == 0 || size >= libraryLimit)
            return false;
        pos += 8;
        if (std::memcmp(chunk, id, 4) == 0)
            return true;
        if (size > file.size() - pos)
            return false;
        pos += size;
    }
    return false;
}

} // namespace

bool playableWav(std::span<const std::uint8_t> file)
{
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return false;
    const std::uint32_t riffSize = le32(file.data() + 4);
    if (riffSize == 0 || riffSize >= libraryLimit)
        return false;

    // PCMWAVEFORMAT (16 bytes) or WAVEFORMATEX (18), not WAVE_FORMAT_EXTENSIBLE
    std::size_t pos = 12;
    std::uint32_t size = 0;
    if (!skipToChunk(file, pos, "fmt ", size) || (size != 16 && size != 18) ||
        size > file.size() - pos)
        return false;
    const std::uint8_t* format = file.data() + pos;
    const int channels = le16(format + 2);
    const std::uint32_t rate = le32(format + 4);
    const int bits = le16(format + 14);
    // integer PCM (format 1) of a kind the sound server takes
    if (le16(format) != 1 || (bits != 8 && bits != 16) || channels < 1 || channels > 8 ||
        rate < 1000 || rate > 384000)
        return false;
    const int frame = channels * bits / 8;
    pos += size;
    if (!skipToChunk(file, pos, "data", size) || size % frame != 0)
        return false;
    // a data chunk cut short by a truncated copy still plays what is there
    return file.size() - pos >= static_cast<std::size_t>(frame);
}

bool playableWavFile(const std::string& path)
{
    // not blocking: opening a named pipe would wait for a writer; what is
    // opened must then be a plain file
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    bool playable = false;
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
        playable = got == bytes.size() && playableWav(bytes);
    }
    ::close(fd);
    return playable;
}

} // namespace cantrello
