// zlib and gzip streams in the browser build, through stb_image's inflater (shipped with the
// toolchain). It wants a buffer of a fixed size, so the buffer doubles until the stream fits.
#include <stb_image.h>

#include <algorithm>

#include "engine/particles/Inflate.h"

namespace engine {

namespace {

// Where the deflate data of a gzip member starts, or 0 when the header is not whole.
size_t gzipPayload(const std::vector<uint8_t>& in) {
    enum : uint8_t { kText = 1, kHeaderCrc = 2, kExtra = 4, kName = 8, kComment = 16 };
    if (in.size() < 18 || in[2] != 8) return 0;  // 8: deflate, the only method there is
    uint8_t flags = in[3];
    size_t at = 10;
    if (flags & kExtra) {
        if (at + 2 > in.size()) return 0;
        at += 2 + (size_t(in[at]) | size_t(in[at + 1]) << 8);
    }
    for (uint8_t field : {uint8_t(kName), uint8_t(kComment)}) {
        if (!(flags & field)) continue;
        while (at < in.size() && in[at] != 0) ++at;
        ++at;
    }
    if (flags & kHeaderCrc) at += 2;
    return at < in.size() ? at : 0;
}

}  // namespace

bool inflateAny(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t maxBytes,
                std::string& error) {
    bool gzip = in.size() >= 2 && in[0] == 0x1f && in[1] == 0x8b;
    size_t start = gzip ? gzipPayload(in) : 0;
    if (gzip && start == 0) {
        error = "compressed image is truncated or too large";
        return false;
    }
    const char* data = reinterpret_cast<const char*>(in.data() + start);
    int length = int(in.size() - start);
    for (size_t capacity = std::max<size_t>(in.size() * 4, 4096);; capacity *= 2) {
        capacity = std::min(capacity, maxBytes);
        out.resize(capacity);
        char* buffer = reinterpret_cast<char*>(out.data());
        int n = gzip ? stbi_zlib_decode_noheader_buffer(buffer, int(capacity), data, length)
                     : stbi_zlib_decode_buffer(buffer, int(capacity), data, length);
        if (n >= 0) {
            out.resize(size_t(n));
            return true;
        }
        // stb_image gives no reason: a stream that fails in the biggest buffer is damaged or
        // too large, as zlib would tell.
        if (capacity >= maxBytes) break;
    }
    out.clear();
    error = "compressed image is corrupt, truncated or too large";
    return false;
}

}  // namespace engine
