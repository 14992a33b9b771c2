/*
 * Turns text into bytes in two stages: base64Decode collects the packed bytes, then
 * decodeTextureImageData passes a PNG through or hands other data to inflateAny with a size limit.
 * A true result comes with at least one byte in `out`.
 */
#include "engine/particles/TextureImageData.h"

#include <cstring>

#include "engine/particles/Inflate.h"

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
        // Once an '=' was seen only more padding or white space may follow.
        if (d < 0 || padding > 0) return false;
        // Four digits of six bits make three bytes: "TWFu" is 19, 22, 5, 46, which gives 0x4D616E,
        // or "Man".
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
    // Two digits hold 12 bits, of which the low four are filler: "TQ" gives 1232, and 1232 >> 4 is
    // 77, 'M'.
    if (count == 2) out.push_back(static_cast<uint8_t>(bits >> 4));
    // Three digits hold 18 bits, two of them filler, so "TWE" gives "Ma".
    if (count == 3) {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return true;
}

}  // namespace

bool decodeTextureImageData(std::string_view text, std::vector<uint8_t>& out, std::string& error) {
    std::vector<uint8_t> packed;
    if (!base64Decode(text, packed) || packed.empty()) {
        error = "textureImageData is not base64";
        return false;
    }
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size test keeps memcmp inside a short buffer.
    if (packed.size() >= 8 && std::memcmp(packed.data(), kPngSignature, 8) == 0) {
        out = std::move(packed);
        return true;
    }
    if (!inflateAny(packed, out, kMaxImageBytes, error)) return false;
    // A valid stream can still unpack to nothing, which counts as a failure.
    if (out.empty()) {
        error = "textureImageData holds no image";
        return false;
    }
    return true;
}

}  // namespace engine
