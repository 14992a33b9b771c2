#include "engine/render/PngQuickDecode.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {

namespace {

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

struct Chunk {
    const uint8_t* type;
    const uint8_t* data;
    uint32_t length;
};

// The next chunk at `pos` with its CRC checked, or false.
bool nextChunk(const uint8_t* file, size_t size, size_t& pos, Chunk& chunk) {
    if (size - pos < 12) return false;
    uint32_t length = bigEndian(file + pos);
    if (length > 0x7fffffffu || size - pos - 12 < length) return false;
    chunk = {file + pos + 4, file + pos + 8, length};
    uint32_t crc = libdeflate_crc32(0, chunk.type, size_t(length) + 4);
    if (crc != bigEndian(chunk.data + length)) return false;
    pos += size_t(length) + 12;
    return true;
}

bool is(const Chunk& chunk, const char* type) { return std::memcmp(chunk.type, type, 4) == 0; }

// A zlib header zlib itself takes without a preset dictionary, its window holding every
// distance: zlib refuses one past the window the header names, the whole-buffer inflater
// would not. Encoders name a small window only for a picture that small.
bool plainZlibHeader(const std::vector<uint8_t>& stream, size_t rawSize) {
    if (stream.size() < 2) return false;
    unsigned cmf = stream[0], flg = stream[1], window = cmf >> 4;
    return (cmf & 0x0f) == 8 && window <= 7 && (flg & 0x20) == 0 && (cmf * 256 + flg) % 31 == 0 &&
           (window == 7 || rawSize <= size_t(1) << (window + 8));
}

inline uint8_t paeth(int a, int b, int c) {
    int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes one row's filter in place. `up` is the row above, unfiltered (zeros for the first).
template <int Bpp>
bool unfilter(int filter, uint8_t* row, const uint8_t* up, size_t length) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (size_t i = Bpp; i < length; ++i) row[i] = uint8_t(row[i] + row[i - Bpp]);
            return true;
        case 2:
            for (size_t i = 0; i < length; ++i) row[i] = uint8_t(row[i] + up[i]);
            return true;
        case 3:
            for (size_t i = 0; i < Bpp; ++i) row[i] = uint8_t(row[i] + (up[i] >> 1));
            for (size_t i = Bpp; i < length; ++i) {
                row[i] = uint8_t(row[i] + ((row[i - Bpp] + up[i]) >> 1));
            }
            return true;
        case 4:
            for (size_t i = 0; i < Bpp; ++i) row[i] = uint8_t(row[i] + up[i]);
            for (size_t i = Bpp; i < length; ++i) {
                row[i] = uint8_t(row[i] + paeth(row[i - Bpp], up[i], up[i - Bpp]));
            }
            return true;
        default:
            return false;
    }
}

// Four bytes added lane by lane, without carries between them.
inline uint32_t addBytes(uint32_t a, uint32_t b) {
    constexpr uint32_t kLow7 = 0x7f7f7f7fu;
    return ((a & kLow7) + (b & kLow7)) ^ ((a ^ b) & ~kLow7);
}

inline uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// A pixel's four lanes widened, so that Paeth's sums cannot overflow.
typedef uint8_t Bytes4 __attribute__((vector_size(4)));
typedef int16_t Lanes4 __attribute__((vector_size(8)));

inline Lanes4 widen(const uint8_t* p) {
    Bytes4 b;
    std::memcpy(&b, p, 4);
    return __builtin_convertvector(b, Lanes4);
}

inline Lanes4 absolute(Lanes4 v) {
    Lanes4 sign = v >> 15;
    return (v ^ sign) - sign;
}

// Paeth's predictor in each lane: the one of left, above and above-left nearest to
// left + above - above-left, in that order on ties.
inline Lanes4 paethLanes(Lanes4 a, Lanes4 b, Lanes4 c) {
    Lanes4 pa = absolute(b - c), pb = absolute(a - c), pc = absolute(a + b - c - c);
    Lanes4 takeA = (pa <= pb) & (pa <= pc), takeB = pb <= pc;
    return (takeA & a) | (~takeA & ((takeB & b) | (~takeB & c)));
}

// RGBA rows, nearly all of our art: a pixel at a time, its four lanes in one word.
bool unfilterRgba(int filter, uint8_t* row, const uint8_t* up, size_t length) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (size_t i = 4; i < length; i += 4)
                store(row + i, addBytes(load(row + i), load(row + i - 4)));
            return true;
        case 2:
            for (size_t i = 0; i < length; i += 4)
                store(row + i, addBytes(load(row + i), load(up + i)));
            return true;
        case 3: {
            uint32_t left = 0;
            for (size_t i = 0; i < length; i += 4) {
                uint32_t above = load(up + i);
                // floor((left + above) / 2) in each lane
                uint32_t mean = (left & above) + (((left ^ above) & 0xfefefefeu) >> 1);
                left = addBytes(load(row + i), mean);
                store(row + i, left);
            }
            return true;
        }
        case 4: {
            Lanes4 left = {0, 0, 0, 0}, aboveLeft = left;
            for (size_t i = 0; i < length; i += 4) {
                Lanes4 above = widen(up + i);
                Lanes4 value = (widen(row + i) + paethLanes(left, above, aboveLeft)) & 0xff;
                Bytes4 out = __builtin_convertvector(value, Bytes4);
                std::memcpy(row + i, &out, 4);
                left = value;
                aboveLeft = above;
            }
            return true;
        }
        default:
            return false;
    }
}

struct Decompressor {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    ~Decompressor() { libdeflate_free_decompressor(d); }
};

// The whole zlib stream into exactly `out`, every byte of the stream used.
bool inflateExactly(const std::vector<uint8_t>& stream, uint8_t* out, size_t outSize) {
    Decompressor inflater;
    if (!inflater.d) return false;
    size_t used = 0, made = 0;
    return libdeflate_zlib_decompress_ex(inflater.d, stream.data(), stream.size(), out, outSize,
                                         &used, &made) == LIBDEFLATE_SUCCESS &&
           used == stream.size() && made == outSize;
}

}  // namespace

std::optional<Image> decodePngQuickly(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0) return std::nullopt;
    size_t pos = 8;
    Chunk chunk{};
    if (!nextChunk(data, size, pos, chunk) || !is(chunk, "IHDR") || chunk.length != 13) {
        return std::nullopt;
    }
    const uint8_t* h = chunk.data;
    uint32_t width = bigEndian(h), height = bigEndian(h + 4);
    int colourType = h[9];
    if (width == 0 || height == 0 || width > uint32_t(Image::kMaxSide) ||
        height > uint32_t(Image::kMaxSide) || h[8] != 8 || (colourType != 2 && colourType != 6) ||
        h[10] != 0 || h[11] != 0 || h[12] != 0) {
        return std::nullopt;
    }
    // bKGD (once, before the data; its high bytes zero at 8 bits), the data, then IEND: no
    // other chunk can come between two data chunks.
    std::vector<uint8_t> stream;
    bool background = false, sawData = false, ended = false;
    while (!ended) {
        if (!nextChunk(data, size, pos, chunk)) return std::nullopt;
        if (is(chunk, "IDAT")) {
            sawData = true;
            stream.insert(stream.end(), chunk.data, chunk.data + chunk.length);
        } else if (is(chunk, "bKGD") && !background && !sawData && chunk.length == 6 &&
                   chunk.data[0] == 0 && chunk.data[2] == 0 && chunk.data[4] == 0) {
            background = true;
        } else if (is(chunk, "IEND") && sawData && chunk.length == 0) {
            ended = true;
        } else {
            return std::nullopt;
        }
    }
    const size_t pixels = size_t(width) * height;
    const int bpp = colourType == 6 ? 4 : 3;
    const size_t rawSize = (size_t(width) * bpp + 1) * height;
    // Deflate shrinks at most about 1032 to 1: a header promising more is refused before the
    // picture's memory is taken.
    if (!plainZlibHeader(stream, rawSize) || stream.size() < rawSize / 1032) return std::nullopt;
    std::vector<uint8_t> rgba;
    if (colourType == 6) {
        // Each row lands one filter byte further right than its place in the picture, so the
        // rows are unfiltered into place front to back in the same buffer.
        const size_t stride = size_t(width) * 4;
        rgba.resize(pixels * 4 + height);
        if (!inflateExactly(stream, rgba.data(), rgba.size())) return std::nullopt;
        const uint8_t* up = nullptr;
        std::vector<uint8_t> zeros(stride, 0);
        for (size_t y = 0; y < height; ++y) {
            uint8_t* row = rgba.data() + y * stride;
            int filter = row[y];
            std::memmove(row, row + y + 1, stride);
            if (!unfilterRgba(filter, row, up ? up : zeros.data(), stride)) return std::nullopt;
            up = row;
        }
        rgba.resize(pixels * 4);
    } else {
        const size_t stride = size_t(width) * 3;
        std::vector<uint8_t> raw((stride + 1) * height);
        if (!inflateExactly(stream, raw.data(), raw.size())) return std::nullopt;
        rgba.resize(pixels * 4);
        std::vector<uint8_t> zeros(stride, 0);
        const uint8_t* up = zeros.data();
        for (size_t y = 0; y < height; ++y) {
            uint8_t* row = raw.data() + y * (stride + 1);
            if (!unfilter<3>(row[0], row + 1, up, stride)) return std::nullopt;
            uint8_t* out = rgba.data() + y * width * 4;
            for (size_t x = 0; x < width; ++x) {
                std::memcpy(out + 4 * x, row + 1 + 3 * x, 3);
                out[4 * x + 3] = 0xff;
            }
            up = row + 1;
        }
        return Image(int(width), int(height), std::move(rgba));
    }
    Image::premultiply(rgba.data(), pixels);
    return Image(int(width), int(height), std::move(rgba));
}

}  // namespace engine
