// Decodes the same PNG files to premultiplied RGBA8 with libpng, with libspng and with the
// engine (its quick path for our own kind of file, libpng for the rest) and prints the time
// per pass and the ratios. The libraries do the same work the engine does: expand every
// format to RGBA8, then premultiply.
//
//   png_decode_bench [DIR...]   directories of .png files (default: the built assets next to
//                               the binary, plus a few large generated pictures)
#include <png.h>
#include <spng.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Scales colour by alpha in place. Adding 128 and folding the high byte back in divides by 255
// with rounding and no division: 200 at alpha 128 gives t = 25728, then (25728 + 100) >> 8 = 100.
// Opaque pixels would come out unchanged, so they are skipped.
void premultiply(uint8_t* p, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        unsigned a = p[3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) {
            unsigned t = p[c] * a + 128;
            p[c] = static_cast<uint8_t>((t + (t >> 8)) >> 8);
        }
    }
}

// A read cursor over bytes that belong to the caller; pos never passes size.
struct LibpngSource {
    const uint8_t* data;
    size_t size, pos;
};

void libpngRead(png_structp png, png_bytep out, size_t length) {
    auto* src = static_cast<LibpngSource*>(png_get_io_ptr(png));
    // Comparing with what is left, not adding to pos, cannot overflow. png_error does not return,
    // so the copy below never runs past the end.
    if (length > src->size - src->pos) png_error(png, "truncated");
    std::memcpy(out, src->data + src->pos, length);
    src->pos += length;
}

// libpng requires that an error handler never returns; this one jumps back to the setjmp in
// libpngDecode, which frees the structs and reports failure.
void libpngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void libpngWarning(png_structp, png_const_charp) {}

// Only plain locals live across setjmp here; the buffers are owned by the caller.
bool libpngDecode(const Bytes& file, Bytes& out, std::vector<png_bytep>& rows) {
    LibpngSource src{file.data(), file.size(), 0};
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, libpngError, libpngWarning);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // The engine's limits: without them a damaged length makes libpng zero a huge buffer.
    png_set_user_limits(png, 16384, 16384);
    png_set_chunk_malloc_max(png, 1 << 20);
    // Errors that libpng could pass over as warnings end the decode too.
    png_set_benign_errors(png, 0);
    png_set_read_fn(png, &src, libpngRead);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // Together these calls bring each format to four 8-bit channels: palettes, low-depth grey and
    // tRNS are expanded, 16-bit samples scaled down, grey tripled, and opaque alpha added where
    // there is none. The row arithmetic below relies on exactly 4 bytes a pixel.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Buffers only grow, so later passes do not pay for allocation, and out may be longer than
    // this picture. The size_t cast matters: 16384 x 16384 x 4 is 2^32, one more than 32 bits
    // hold.
    if (out.size() < size_t(w) * h * 4) out.resize(size_t(w) * h * 4);
    if (rows.size() < h) rows.resize(h);
    // Row pointers are set again for each file, since out may have moved and the width differs.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.data() + size_t(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    premultiply(out.data(), size_t(w) * h);
    return true;
}

// Each step runs only while err is 0, so a failure falls through to the one place that frees the
// context.
bool spngDecode(const Bytes& file, Bytes& out) {
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_image_limits(ctx, 16384, 16384);
    spng_set_chunk_limits(ctx, 1 << 20, 1 << 22);
    spng_set_png_buffer(ctx, file.data(), file.size());
    size_t size = 0;
    int err = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
    if (!err && out.size() < size) out.resize(size);
    // SPNG_DECODE_TRNS applies the tRNS chunk, matching what png_set_expand does on the libpng
    // side.
    if (!err) err = spng_decode_image(ctx, out.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    spng_ctx_free(ctx);
    if (!err) premultiply(out.data(), size / 4);
    return !err;
}

// Large pictures shaped like game art: soft gradients, a few hard-edged shapes, transparency.
engine::Image makeArt(int w, int h, bool alpha, unsigned seed) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            float fx = float(x) / w, fy = float(y) / h;
            float r = std::hypot(fx - 0.5f, fy - 0.45f);
            bool inside = r < 0.38f;
            // A repeatable 0 to 4 of grain from position and seed; the unsigned products wrap
            // harmlessly.
            unsigned noise = (x * 73856093u ^ y * 19349663u ^ seed) % 5;
            p[0] = uint8_t(180 + 60 * fx + noise);
            p[1] = uint8_t(120 + 80 * fy);
            p[2] = uint8_t(inside ? 200 : 90 + noise);
            // Alpha falls from 255 at radius 0.38 to 0 at 0.42, so halfway, at 0.40, it is about
            // 127.
            p[3] = !alpha ? 255 : inside ? 255 : r < 0.42f ? uint8_t(255 * (0.42f - r) / 0.04f) : 0;
            for (int c = 0; c < 3; ++c) p[c] = uint8_t(p[c] * p[3] / 255);
        }
    }
    return engine::Image(w, h, std::move(px));
}

// One row of the printed table; pixels is the total over all its files, which is one pass.
struct Set {
    std::string name;
    std::vector<Bytes> files;
    size_t pixels = 0;
};

// Whole passes repeat until the loop has run long enough, then the mean is returned. At 250 ms a
// pass it stops after three (750 ms); at 2500 ms, after one.
template <class F>
double msPerPass(const Set& set, F decode) {
    using clock = std::chrono::steady_clock;
    int passes = 0;
    auto start = clock::now();
    double elapsed = 0;
    do {
        for (const Bytes& f : set.files) decode(f);
        ++passes;
        elapsed = std::chrono::duration<double, std::milli>(clock::now() - start).count();
        // Three passes, or fewer when they take seconds each (the whole asset pack): a
        // figure that long is steady already.
    } while (elapsed < 400 || (passes < 3 && elapsed < 2000));
    return elapsed / passes;
}

void addDir(Set& set, const fs::path& dir) {
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives an empty loop instead of an
    // exception, and main then reports no PNG files.
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".png") continue;
        auto bytes = engine::FileSystem::readFile(entry.path().string());
        int w = 0, h = 0;
        // Files without a readable PNG size are left out, so the pixel count and the file list
        // stay in step.
        if (!bytes || !engine::Image::readPngSize(bytes->data(), bytes->size(), w, h)) continue;
        set.pixels += size_t(w) * h;
        set.files.push_back(std::move(*bytes));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Set> sets;
    fs::path exeDir = fs::absolute(argv[0]).parent_path();
    std::vector<fs::path> dirs;
    for (int i = 1; i < argc; ++i) dirs.emplace_back(argv[i]);
    if (dirs.empty()) dirs.push_back(exeDir / "assets");
    for (const fs::path& dir : dirs) {
        Set set{dir.string(), {}, 0};
        addDir(set, dir);
        if (set.files.empty()) {
            std::printf("(no PNG files in %s)\n", dir.string().c_str());
            continue;
        }
        sets.push_back(std::move(set));
    }

    Set generated{"generated 2048x2048 RGBA, 1536x2048 RGB, 768x1024 RGBA", {}, 0};
    fs::path tmp = fs::temp_directory_path() / "png_decode_bench.png";
    const struct {
        int w, h;
        bool alpha;
    } shapes[] = {{2048, 2048, true}, {1536, 2048, false}, {768, 1024, true}};
    for (const auto& s : shapes) {
        // The one temporary file is overwritten for each shape, so it is read into memory before
        // the next is saved. Timing later touches no disk.
        makeArt(s.w, s.h, s.alpha, unsigned(s.w)).savePng(tmp.string());
        generated.files.push_back(*engine::FileSystem::readFile(tmp.string()));
        generated.pixels += size_t(s.w) * s.h;
    }
    fs::remove(tmp);
    sets.push_back(std::move(generated));

    // Shared by the libpng and spng runs, and kept across sets so they settle at the largest
    // picture's size.
    Bytes out;
    std::vector<png_bytep> rows;
    std::printf("%-58s %6s %10s %10s %10s %9s %11s\n", "set", "files", "libpng ms", "spng ms",
                "engine ms", "png/spng", "png/engine");
    for (const Set& set : sets) {
        double lp = msPerPass(set, [&](const Bytes& f) { libpngDecode(f, out, rows); });
        double sp = msPerPass(set, [&](const Bytes& f) { spngDecode(f, out); });
        double en =
            msPerPass(set, [&](const Bytes& f) { engine::Image::decodePng(f.data(), f.size()); });
        // Ratios above 1 mean the second decoder named is faster. Pixels over milliseconds times
        // 1000 is megapixels a second: 8,000,000 pixels in 40 ms gives 200. The library figure
        // uses the quicker of the two.
        std::printf(
            "%-58.58s %6zu %10.3f %10.3f %10.3f %9.2f %11.2f   (Mpixel/s: %.0f with %s,"
            " %.0f with the engine)\n",
            set.name.c_str(), set.files.size(), lp, sp, en, lp / sp, lp / en,
            set.pixels / (std::min(lp, sp) * 1000.0), lp < sp ? "libpng" : "spng",
            set.pixels / (en * 1000.0));
    }
    return 0;
}
