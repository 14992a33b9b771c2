#include "engine/particles/TextureImageData.h"

#include <zlib.h>
#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// A hostile file must not make us allocate without bound.
constexpr size_t kMaxImageBytes = 32u << 20;

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

bool base64Decode(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    size_t padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int d = base64Digit(c);
        if (d < 0 || padding > 0) return false;
        bits = (bits << 6) | static_cast<uint32_t>(d);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // Padding is optional, but a lone trailing digit carries less than a byte.
    if (count == 1 || padding > 2 || (padding > 0 && count + padding != 4)) return false;
    if (count == 2) out.push_back(static_cast<uint8_t>(bits >> 4));
    if (count == 3) {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return true;
}

bool inflateAny(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, std::string& error) {
    z_stream zs{};
    // 32 added to the window bits lets zlib detect a gzip or a zlib header itself.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {
        error = "zlib init failed";
        return false;
    }
    out.resize(std::max<size_t>(in.size() * 4, 4096));
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (zs.total_out == out.size()) {
            if (out.size() >= kMaxImageBytes) break;
            out.resize(std::min(out.size() * 2, kMaxImageBytes));
        }
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && zs.avail_out != 0) break;  // input ran out mid-stream
        if (rc == Z_BUF_ERROR) rc = Z_OK;
    }
    out.resize(zs.total_out);
    if (rc != Z_STREAM_END) {
        error = rc == Z_OK || rc == Z_BUF_ERROR ? "compressed image is truncated or too large"
                                                : std::string("compressed image is corrupt: ") +
                                                      (zs.msg ? zs.msg : "zlib error");
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

}  // namespace

bool decodeTextureImageData(std::string_view text, std::vector<uint8_t>& out, std::string& error) {
    std::vector<uint8_t> packed;
    if (!base64Decode(text, packed) || packed.empty()) {
        error = "textureImageData is not base64";
        return false;
    }
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (packed.size() >= 8 && std::memcmp(packed.data(), kPngSignature, 8) == 0) {
        out = std::move(packed);
        return true;
    }
    if (!inflateAny(packed, out, error)) return false;
    if (out.empty()) {
        error = "textureImageData holds no image";
        return false;
    }
    return true;
}

}  // namespace engine
