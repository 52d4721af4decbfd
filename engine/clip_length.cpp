// Clip lengths from file headers: WAV (its "fmt " and "data" chunks) and Ogg Vorbis (the sample
// rate of the identification header and the last page's granule position). Read once per clip.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/content.h"
#include "platform/sound.h"

namespace engine {
namespace {

uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

double WavSeconds(std::ifstream& in) {
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return -1;
    uint32_t rate = 0, frameBytes = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const uint32_t size = U32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return -1;
            rate = U32(fmt + 4);
            frameBytes = U16(fmt + 12);
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (rate == 0 || frameBytes == 0) return -1;
            return static_cast<double>(size / frameBytes) / rate;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return -1;
}

double OggSeconds(std::ifstream& in) {
    // First page: its one packet is the identification header ("\x01vorbis", version, channels,
    // rate). The header is 27 bytes plus the segment table.
    unsigned char head[27];
    if (!in.read(reinterpret_cast<char*>(head), 27) || std::memcmp(head, "OggS", 4) != 0) return -1;
    in.seekg(head[26], std::ios::cur);
    unsigned char ident[16];
    if (!in.read(reinterpret_cast<char*>(ident), 16) || ident[0] != 1 ||
        std::memcmp(ident + 1, "vorbis", 6) != 0)
        return -1;
    const uint32_t rate = U32(ident + 12);
    if (rate == 0) return -1;
    // The last page's granule position counts every sample of the stream.
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    const std::streamoff from = end > 65536 ? end - 65536 : 0;
    in.seekg(from);
    std::vector<char> tail(static_cast<size_t>(end - from));
    if (!in.read(tail.data(), static_cast<std::streamsize>(tail.size()))) return -1;
    for (size_t i = tail.size(); i-- > 0;) {
        if (i + 14 > tail.size() || std::memcmp(tail.data() + i, "OggS", 4) != 0) continue;
        const auto* p = reinterpret_cast<const unsigned char*>(tail.data() + i + 6);
        const uint64_t granule = static_cast<uint64_t>(U32(p)) | static_cast<uint64_t>(U32(p + 4)) << 32;
        if (granule == UINT64_MAX) continue;  // a page where no packet ends
        return static_cast<double>(granule) / rate;
    }
    return -1;
}

}  // namespace

double ClipSeconds(const std::string& clip) {
    // Looked up by the clip's name first: a sound played during play builds no path.
    struct Known {
        std::string root;
        double seconds;
    };
    static std::map<std::string, Known, std::less<>> known;
    const std::string& root = Content::Root();
    if (auto it = known.find(clip); it != known.end() && it->second.root == root) return it->second.seconds;
    if (!Content::IsSafePath("sounds/" + clip)) return -1;
    const std::string path = ClipPath(clip);
    double seconds = -1;
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            const bool ogg = path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
            seconds = ogg ? OggSeconds(in) : WavSeconds(in);
        }
    }
    known.insert_or_assign(clip, Known{root, seconds});
    return seconds;
}

}  // namespace engine
