/*
 * Checks full PNG decoding and header-only size reading against sample files and deliberately
 * damaged bytes. Good files are decoded twice, by Image::decodePng and by a libspng path written
 * here, and the two must agree byte for byte as premultiplied RGBA; a few fixed pixel values back
 * up that comparison. Broken and truncated files must give an empty result, while files with a
 * flipped bit may still decode but must then have a consistent size. The samples come from the
 * shared test-data folder; the asset test needs a folder named at build time and is skipped
 * without it.
 */
#include <gtest/gtest.h>
#include <spng.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/PngQuickDecode.h"
#include "tests/unit/png_test_support.h"

namespace pngtest {
namespace {

namespace fs = std::filesystem;
using engine::Image;
using Bytes = std::vector<uint8_t>;

Bytes read(const fs::path& path) { return *engine::FileSystem::readFile(path.string()); }

// A second, independent decoder: libspng to 16-bit RGBA, scaled and premultiplied here with
// plain rounding.
std::optional<Image> reference(const Bytes& file) {
    // An error at one step skips the later ones, so the context is freed in one place whatever
    // happened.
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, file.data(), file.size());
    spng_ihdr ihdr{};
    size_t size = 0;
    std::vector<uint16_t> wide;
    int err = spng_get_ihdr(ctx, &ihdr);
    if (!err) err = spng_decoded_image_size(ctx, SPNG_FMT_RGBA16, &size);
    if (!err) {
        // `size` counts bytes and each sample takes two: a 32 x 32 picture gives 8192 bytes, so
        // 4096 samples.
        wide.resize(size / 2);
        err = spng_decode_image(ctx, wide.data(), size, SPNG_FMT_RGBA16, SPNG_DECODE_TRNS);
    }
    spng_ctx_free(ctx);
    if (err) return std::nullopt;
    std::vector<uint8_t> px(wide.size());
    for (size_t i = 0; i < wide.size(); i += 4) {
        // 65535 / 257 is 255, so this maps the 16-bit range onto bytes exactly. Alpha is rounded
        // first because the colours are multiplied by the byte, not by the 16-bit value.
        double a = std::lround(wide[i + 3] / 257.0);
        for (int c = 0; c < 3; ++c) {
            // A colour of 51400 becomes 200, and with alpha 128 it ends as 200 * 128 / 255 =
            // 100.4, so 100.
            px[i + c] = uint8_t(std::lround(std::lround(wide[i + c] / 257.0) * a / 255.0));
        }
        px[i + 3] = uint8_t(a);
    }
    return Image(int(ihdr.width), int(ihdr.height), std::move(px));
}

// Picks either the files directly inside a folder called crashers or those that are not. The list
// is sorted because directory iteration has no fixed order.
std::vector<fs::path> pngsUnder(const fs::path& dir, bool crashers) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        bool isCrasher = e.path().parent_path().filename() == "crashers";
        if (e.path().extension() == ".png" && isCrasher == crashers) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(PngDecode, EveryGoodFileMatchesTheReferenceDecode) {
    // pngsuite covers every colour type, depth, palette, tRNS and interlace; testpngs adds
    // gamma, sRGB and odd sizes.
    std::vector<fs::path> files = pngsUnder(pngData(), false);
    // Without a lower bound, an incomplete data folder would let the loop pass having checked
    // little or nothing.
    ASSERT_GE(files.size(), 170u);
    LogLines log;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.string());
        Bytes bytes = read(path);
        std::string error;
        auto image = Image::decodePng(bytes.data(), bytes.size(), &error);
        ASSERT_TRUE(image) << error;
        auto expected = reference(bytes);
        ASSERT_TRUE(expected);
        ASSERT_EQ(image->width(), expected->width());
        ASSERT_EQ(image->height(), expected->height());
        size_t mismatch = 0;
        for (size_t i = 0; i < image->byteSize(); ++i) {
            // Counted rather than asserted, so a bad file gives one failure that shows how far it
            // is off.
            mismatch += image->data()[i] != expected->data()[i];
        }
        EXPECT_EQ(mismatch, 0u);
        for (size_t i = 0; i < image->byteSize(); i += 4) {
            const uint8_t* p = image->data() + i;
            ASSERT_TRUE(p[0] <= p[3] && p[1] <= p[3] && p[2] <= p[3]) << "not premultiplied";
        }
        int w = 0, h = 0;
        EXPECT_TRUE(Image::readPngSize(bytes.data(), bytes.size(), w, h));
        EXPECT_EQ(w, image->width());
        EXPECT_EQ(h, image->height());
    }
    EXPECT_TRUE(log.lines.empty()) << "decoding never logs; callers do";
}

TEST(PngDecode, EveryGameAssetDecodes) {
    // The decoder refuses anything libpng complains about; our own art must never trip it,
    // and it is all of the kind the quick path takes.
#ifdef SALON_ASSET_DIR
    fs::path assets(SALON_ASSET_DIR);
#else
    fs::path assets;
#endif
    if (assets.empty() || !fs::is_directory(assets)) GTEST_SKIP() << "no built assets";
    int decoded = 0;
    for (const auto& e : fs::directory_iterator(assets)) {
        if (e.path().extension() != ".png") continue;
        Bytes bytes = read(e.path());
        std::string error;
        EXPECT_TRUE(Image::decodePng(bytes.data(), bytes.size(), &error))
            << e.path().filename().string() << ": " << error;
        // A separate check, since a file the quick path declines can still decode through the full
        // decoder above.
        EXPECT_TRUE(engine::decodePngQuickly(bytes.data(), bytes.size()))
            << e.path().filename().string() << " takes the slow path";
        ++decoded;
    }
    EXPECT_GT(decoded, 0);
}

TEST(PngDecode, KnownPixels) {
    // Checked with a third decoder, in case both above agreed on a mistake. The top row of
    // basn4a08 is white with alpha rising from 0 to 255; (15, 0) has alpha 123.
    Bytes bytes = read(pngData() / "pngsuite" / "basn4a08.png");
    auto gray = Image::decodePng(bytes.data(), bytes.size());
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->pixel(0, 0), (engine::Color4B{0, 0, 0, 0}));
    // White times alpha 123 / 255 is 123 in each colour, so all four bytes agree.
    EXPECT_EQ(gray->pixel(15, 0), (engine::Color4B{123, 123, 123, 123}));
    EXPECT_EQ(gray->pixel(31, 0), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(gray->pixel(31, 31), (engine::Color4B{0, 0, 0, 255}));
    Bytes transparent = read(pngData() / "pngsuite" / "ftbbn3p08.png");
    auto palette = Image::decodePng(transparent.data(), transparent.size());
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->pixel(0, 0), (engine::Color4B{0, 0, 0, 0})) << "tRNS keyed pixel";
}

TEST(PngDecode, DamagedFilesAreRefusedWithAReason) {
    std::vector<fs::path> files = pngsUnder(pngData(), true);
    ASSERT_GE(files.size(), 20u);
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.string());
        Bytes bytes = read(path);
        std::string error;
        EXPECT_FALSE(Image::decodePng(bytes.data(), bytes.size(), &error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(Image::decodePng(nullptr, 0, &error));
    EXPECT_EQ(error, "file is empty");
    const uint8_t text[] = "GIF89a not a png at all";
    // The string still holds the text of the empty-file case, so the comparison below also shows
    // that it is replaced.
    EXPECT_FALSE(Image::decodePng(text, sizeof text, &error));
    EXPECT_EQ(error, "not a PNG file");
}

TEST(PngDecode, EveryTruncationIsRefused) {
    for (const char* name : {"basn6a16.png", "basn3p01.png"}) {
        Bytes whole = read(pngData() / "pngsuite" / name);
        // n stops one byte short of the full length, so even a file lacking only its last byte
        // must be refused.
        for (size_t n = 0; n < whole.size(); ++n) {
            ASSERT_FALSE(Image::decodePng(whole.data(), n)) << name << " cut at " << n;
        }
    }
    Bytes interlaced = read(pngData() / "pngsuite" / "ibasn6a08.png");
    // A step of 7 shares no factor with 4 or 8, so the cuts fall at every alignment.
    for (size_t n = 0; n < interlaced.size(); n += 7) {
        ASSERT_FALSE(Image::decodePng(interlaced.data(), n)) << "cut at " << n;
    }
}

TEST(PngDecode, FlippedBitsNeverCrash) {
    // Mostly refused, sometimes a different picture (a flipped pixel bit in stored data);
    // under the sanitizers this is the memory-safety check.
    Bytes original = read(pngData() / "pngsuite" / "basn3p08.png");
    // Starts past the eight signature bytes and flips one bit in each byte: at i = 13 it is bit 5,
    // mask 0x20.
    for (size_t i = 8; i < original.size(); ++i) {
        Bytes damaged = original;
        damaged[i] ^= uint8_t(1u << (i % 8));
        auto image = Image::decodePng(damaged.data(), damaged.size());
        if (image) {
            EXPECT_EQ(image->byteSize(), size_t(image->width()) * image->height() * 4);
        }
    }
}

TEST(PngDecode, SizeFromTheHeaderAloneIsChecked) {
    Bytes good = read(pngData() / "pngsuite" / "basn2c16.png");
    int w = 0, h = 0;
    // 33 bytes are the least that hold the header: 8 of signature, 4 of length, 4 of type, 13 of
    // data and 4 of CRC. One fewer cuts into the CRC.
    EXPECT_TRUE(Image::readPngSize(good.data(), 33, w, h));
    EXPECT_EQ(w, 32);
    EXPECT_FALSE(Image::readPngSize(good.data(), 32, w, h)) << "short";
    Bytes badCrc = read(pngData() / "testpngs" / "crashers" / "bad_iCCP.png");
    EXPECT_FALSE(Image::readPngSize(badCrc.data(), badCrc.size(), w, h));
    Bytes huge = good;
    huge[16] = 0x7f;  // width 2^30-ish, with the CRC fixed up, is still refused
    // The CRC covers type and data, 4 + 13 = 17 bytes from offset 12, and is stored big-endian at
    // 29 to 32. With it right, the refusal has to come from the size itself.
    uLong crc = crc32(0, huge.data() + 12, 17);
    for (int i = 0; i < 4; ++i) huge[29 + i] = uint8_t(crc >> (24 - 8 * i));
    EXPECT_FALSE(Image::readPngSize(huge.data(), huge.size(), w, h));
    EXPECT_FALSE(Image::decodePng(huge.data(), huge.size()));
}

}  // namespace
}  // namespace pngtest
