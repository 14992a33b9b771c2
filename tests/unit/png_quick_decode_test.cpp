/*
 * Tests the quick PNG decoder with files built in memory, so that each kind of damage can be
 * placed exactly. A PngFile starts from straight-alpha pixels, filters the rows, compresses them
 * and wraps the stream in chunks; hooks between these stages spoil the data while the chunk CRCs,
 * computed last, still match. Files the quick decoder takes must give the source pixels
 * premultiplied. For the spoiled or unusual ones it must decline, and the whole decoder's own
 * answer is then checked.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PngQuickDecode.h"

namespace {

using engine::Image;
using Bytes = std::vector<uint8_t>;

void put32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// Foretells a byte from left (a), above (b) and above left (c). Ties go to a, then b, as the PNG
// format demands. With a = 10, b = 20, c = 15, p is 15 and c is nearest.
int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// A PNG as our asset tools write it, with every row filter and knobs to damage it.
struct PngFile {
    int width = 13, height = 10, bpp = 4;  // odd sizes; 4 is RGBA, 3 is RGB
    Bytes pixels;                          // straight alpha
    // Extra chunks by name, put before the first data chunk or right after it; bytes() skips a
    // name it does not know.
    std::vector<std::string> before = {"bKGD"}, after;
    int dataChunks = 3;
    // The first hook gets the filtered rows before compression, the second the zlib stream before
    // it is cut into chunks.
    std::function<void(Bytes&)> editFiltered, editStream;

    // `pixels` is sized from width, height and bpp, so fill() has to run again after any of them
    // changes.
    PngFile() { fill(); }
    void fill() {
        pixels.resize(size_t(width) * height * bpp);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((i * 37 + i / 7 * 11) % 256);
    }
    Bytes filtered() const {
        const size_t stride = size_t(width) * bpp;
        Bytes out;
        for (int y = 0; y < height; ++y) {
            // Cycles through the five filter types; the default ten rows use each twice.
            int filter = y % 5;
            out.push_back(uint8_t(filter));
            const uint8_t* row = &pixels[y * stride];
            for (size_t i = 0; i < stride; ++i) {
                // Neighbours outside the picture count as 0. They are taken from the unfiltered
                // pixels, which is what a decoder has rebuilt by then.
                int a = i >= size_t(bpp) ? row[i - bpp] : 0, b = y ? row[i - stride] : 0;
                int c = i >= size_t(bpp) && y ? row[i - stride - bpp] : 0;
                // Indexed by filter type: none, left, above, average, Paeth. The average is taken
                // in int, so a + b does not wrap at 256.
                int predict[] = {0, a, b, (a + b) / 2, paeth(a, b, c)};
                // Differences wrap modulo 256: 5 with a prediction of 10 is stored as 251, and
                // adding 10 gives 5 again.
                out.push_back(uint8_t(row[i] - predict[filter]));
            }
        }
        if (editFiltered) editFiltered(out);
        return out;
    }
    static void chunk(Bytes& out, const char* type, const Bytes& data) {
        put32(out, uint32_t(data.size()));
        // Marks the spot after the length, because the CRC covers only type and data.
        size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        put32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
    }
    Bytes bytes() const {
        Bytes raw = filtered(), stream(compressBound(uLong(raw.size())));
        uLongf length = stream.size();
        // `length` goes in as the room available and comes out as the bytes used.
        compress2(stream.data(), &length, raw.data(), uLong(raw.size()), 9);
        stream.resize(length);
        if (editStream) editStream(stream);
        Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, header;
        put32(header, uint32_t(width));
        put32(header, uint32_t(height));
        // Eight bits a sample, colour type 6 (RGBA) or 2 (RGB), then compression, filter method
        // and interlace all 0.
        header.insert(header.end(), {8, uint8_t(bpp == 4 ? 6 : 2), 0, 0, 0});
        chunk(out, "IHDR", header);
        auto extras = [&](const std::vector<std::string>& names) {
            for (const std::string& name : names) {
                if (name == "bKGD") chunk(out, "bKGD", {0, 200, 0, 100, 0, 50});
                // The first sample is 1 * 256 + 200 = 456, more than eight bits can hold.
                if (name == "bKGD!") chunk(out, "bKGD", {1, 200, 0, 100, 0, 50});
                if (name == "tEXt") chunk(out, "tEXt", {'a', 0, 'b'});
            }
        };
        extras(before);
        // The + 1 keeps a piece from being empty and the count within dataChunks: 100 bytes in 3
        // chunks go as 34, 34 and 32.
        size_t piece = stream.size() / size_t(dataChunks) + 1;
        for (size_t at = 0; at < stream.size(); at += piece) {
            chunk(out, "IDAT",
                  Bytes(stream.begin() + at, stream.begin() + std::min(stream.size(), at + piece)));
            if (at == 0) extras(after);
        }
        chunk(out, "IEND", {});
        return out;
    }
    // What a right decode must give: RGB pixels gain alpha 255, then the engine's own premultiply
    // runs, so the comparison tests the decoding and not that arithmetic.
    Bytes premultiplied() const {
        Bytes out;
        for (size_t i = 0; i < pixels.size(); i += bpp) {
            out.insert(out.end(), &pixels[i], &pixels[i] + bpp);
            if (bpp == 3) out.push_back(255);
        }
        Image::premultiply(out.data(), out.size() / 4);
        return out;
    }
};

Bytes pixelsOf(const Image& image) { return Bytes(image.data(), image.data() + image.byteSize()); }

TEST(PngQuickDecode, TakesOurOwnKindOfFileWithEveryRowFilter) {
    for (int bpp : {4, 3}) {
        for (int chunks : {1, 3}) {
            PngFile png;
            png.bpp = bpp;
            png.dataChunks = chunks;
            png.fill();
            Bytes file = png.bytes();
            auto quick = engine::decodePngQuickly(file.data(), file.size());
            ASSERT_TRUE(quick) << bpp << " bytes a pixel, " << chunks << " data chunks";
            EXPECT_EQ(quick->width(), 13);
            EXPECT_EQ(quick->height(), 10);
            EXPECT_EQ(pixelsOf(*quick), png.premultiplied());
            auto whole = Image::decodePng(file.data(), file.size());
            ASSERT_TRUE(whole);
            EXPECT_EQ(pixelsOf(*whole), png.premultiplied());
        }
    }
    // Encoders name a smaller window for a picture that fits in it.
    PngFile tiny;
    // Four rows of 1 + 16 bytes make the 68 bytes named below.
    tiny.width = tiny.height = 4;
    tiny.fill();
    // The first byte means deflate with a 256-byte window. The second makes the pair a multiple of
    // 31, as zlib requires: 2048 % 31 is 2, so 29, and 2077 = 67 * 31.
    tiny.editStream = [](Bytes& s) { s[0] = 0x08, s[1] = uint8_t(31 - (0x08 * 256) % 31); };
    Bytes file = tiny.bytes();
    auto quick = engine::decodePngQuickly(file.data(), file.size());
    ASSERT_TRUE(quick) << "a 256-byte window for 68 bytes";
    EXPECT_EQ(pixelsOf(*quick), tiny.premultiplied());
}

TEST(PngQuickDecode, StepsAsideForAnythingOffAndLibpngStillDecides) {
    enum Verdict { Refused, Decoded, Either };  // what the whole decoder makes of it
    struct Case {
        const char* what;
        std::function<void(PngFile&)> change;
        Verdict verdict;
    };
    // A filtered row here is 1 + 13 * 4 = 53 bytes, which is what "a row too few" takes off.
    const Case cases[] = {
        {"a chunk it does not know", [](PngFile& p) { p.before = {"tEXt"}; }, Decoded},
        {"bKGD after the data", [](PngFile& p) { p.before = {}, p.after = {"bKGD"}; }, Refused},
        {"bKGD twice",
         [](PngFile& p) {
             p.before = {"bKGD", "bKGD"};
         },
         Refused},
        {"bKGD out of range", [](PngFile& p) { p.before = {"bKGD!"}; }, Refused},
        {"a filter past Paeth", [](PngFile& p) { p.editFiltered = [](Bytes& b) { b[0] = 5; }; },
         Refused},
        {"a row too few",
         [](PngFile& p) { p.editFiltered = [](Bytes& b) { b.resize(b.size() - 53); }; }, Refused},
        {"a byte too many", [](PngFile& p) { p.editFiltered = [](Bytes& b) { b.push_back(0); }; },
         Refused},
        {"bytes after the stream",
         [](PngFile& p) { p.editStream = [](Bytes& s) {
                              s.insert(s.end(), {1, 2, 3});
                          }; },
         Refused},
        {"a stream cut short", [](PngFile& p) { p.editStream = [](Bytes& s) { s.pop_back(); }; },
         Refused},
        {"a wrong checksum", [](PngFile& p) { p.editStream = [](Bytes& s) { s.back() ^= 1; }; },
         Refused},
        {"a window smaller than the picture",
         [](PngFile& p) {
             // The ten rows make 530 bytes, more than the 256-byte window this header claims.
             p.editStream = [](Bytes& s) { s[0] = 0x08, s[1] = uint8_t(31 - (0x08 * 256) % 31); };
         },
         Either},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PngFile png;
        c.change(png);
        Bytes file = png.bytes();
        EXPECT_FALSE(engine::decodePngQuickly(file.data(), file.size()));
        auto whole = Image::decodePng(file.data(), file.size());
        if (c.verdict != Either) {
            EXPECT_EQ(bool(whole), c.verdict == Decoded);
        }
        // Even where either verdict will do, a picture that comes out must be the right one.
        if (whole) {
            EXPECT_EQ(pixelsOf(*whole), png.premultiplied());
        }
    }
}

TEST(PngQuickDecode, EveryFlippedBitAndEveryCutIsRefused) {
    PngFile png;
    const Bytes good = png.bytes();
    // i counts bits, not bytes: i = 13 flips bit 5 of byte 1. Signature, lengths, types, data and
    // CRCs are all hit in turn.
    for (size_t i = 0; i < good.size() * 8; ++i) {
        Bytes damaged = good;
        damaged[i / 8] ^= uint8_t(1u << (i % 8));
        ASSERT_FALSE(engine::decodePngQuickly(damaged.data(), damaged.size())) << "bit " << i;
    }
    for (size_t n = 0; n < good.size(); ++n) {
        ASSERT_FALSE(engine::decodePngQuickly(good.data(), n)) << "cut at " << n;
    }
    Bytes trailing = good;
    trailing.insert(trailing.end(), {'x', 'y'});
    auto image = engine::decodePngQuickly(trailing.data(), trailing.size());
    ASSERT_TRUE(image) << "bytes after IEND are not read, as libpng does not";
    EXPECT_EQ(pixelsOf(*image), png.premultiplied());
}

}  // namespace
