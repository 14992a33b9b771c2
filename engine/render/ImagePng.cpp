// PNG files through libpng: the native builds' codec.
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PngQuickDecode.h"

namespace engine {

// libpng reports errors by longjmp. Every function below that calls setjmp holds only plain
// data across it and calls no C++ code that owns resources; buffers are made by the callers.
namespace {

// One read or write in progress. libpng gets a pointer to it as error pointer, and when reading as
// I/O pointer too, so the callbacks below find their state without globals. Its address must
// therefore hold still until the libpng structs are destroyed.
struct PngJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0, pos = 0;
    FILE* file = nullptr;
    char message[200] = {};
    bool complained = false;
    png_uint_32 width = 0, height = 0;
};

void note(PngJob* job, const char* text) {
    if (job->complained) return;  // the first complaint is the cause
    job->complained = true;
    std::snprintf(job->message, sizeof job->message, "%s", text);
}

// libpng does not expect an error handler to return. The jump lands in the setjmp of whichever
// function below is running, which then returns false with the reason left in the job.
void onError(png_structp png, png_const_charp text) {
    note(static_cast<PngJob*>(png_get_error_ptr(png)), text);
    png_longjmp(png, 1);
}

// Returns, so libpng carries on, but the complaint stays: readHeader() and readRows() check it at
// their end, so a mere warning refuses a file.
void onWarning(png_structp png, png_const_charp text) {
    note(static_cast<PngJob*>(png_get_error_ptr(png)), text);
}

void readFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    // `pos` never passes `size`, so the subtraction cannot wrap: with 100 bytes and `pos` at 90, a
    // request for 12 exceeds the 10 left. png_error does not return, so the copy is never reached
    // then.
    if (length > job->size - job->pos) png_error(png, "file is truncated");
    std::memcpy(out, job->data + job->pos, length);
    job->pos += length;
}

// The limits and the reader have to be set before png_read_info, which already parses chunks under
// them. With benign errors disallowed, libpng treats those faults as errors too.
bool readHeader(PngJob& job) {
    if (setjmp(png_jmpbuf(job.png))) return false;
    png_set_user_limits(job.png, Image::kMaxSide, Image::kMaxSide);
    png_set_chunk_malloc_max(job.png, 1 << 20);
    png_set_benign_errors(job.png, 0);
    png_set_option(job.png, PNG_SKIP_sRGB_CHECK_PROFILE, PNG_OPTION_ON);
    png_set_read_fn(job.png, &job, readFromMemory);
    png_read_info(job.png, job.info);
    job.width = png_get_image_width(job.png, job.info);
    job.height = png_get_image_height(job.png, job.info);
    // Whatever the file holds becomes 8-bit RGBA: palette and tRNS expand, 16 bits scale
    // down with rounding, grey widens to RGB, a missing alpha is opaque.
    png_set_expand(job.png);
    png_set_scale_16(job.png);
    png_set_gray_to_rgb(job.png);
    png_set_add_alpha(job.png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(job.png);
    // From here the info describes the converted rows, which the check below relies on: a picture
    // 10 wide must give 40 bytes a row. decodePng() sizes its buffer by that rule, so any wider
    // layout would write past it.
    png_read_update_info(job.png, job.info);
    if (png_get_rowbytes(job.png, job.info) != size_t(job.width) * 4) {
        png_error(job.png, "unexpected row layout");
    }
    return !job.complained;
}

// Arms setjmp again because the jump point set in readHeader() died when that function returned.
// `rows` needs `height` pointers, each to width * 4 bytes. Reading on to the end chunk makes
// damage after the pixels count as well.
bool readRows(PngJob& job, png_bytep* rows) {
    if (setjmp(png_jmpbuf(job.png))) return false;
    png_read_image(job.png, rows);
    png_read_end(job.png, nullptr);
    return !job.complained;
}

// `row` is the caller's scratch space of width * 4 bytes, so nothing here needs freeing after a
// jump. Unlike in reading, a warning does not fail the write.
bool writeRows(PngJob& job, const uint8_t* pixels, png_bytep row) {
    if (setjmp(png_jmpbuf(job.png))) return false;
    png_init_io(job.png, job.file);
    png_set_IHDR(job.png, job.info, job.width, job.height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(job.png, job.info);
    for (png_uint_32 y = 0; y < job.height; ++y) {
        // Unpremultiplying works in place, so it is done on a copy and the picture itself stays
        // premultiplied.
        std::memcpy(row, pixels + size_t(y) * job.width * 4, size_t(job.width) * 4);
        Image::unpremultiply(row, job.width);
        png_write_row(job.png, row);
    }
    png_write_end(job.png, nullptr);
    return true;
}

// Declared after the job in decodePng(), so it is destroyed first, while the job's pointers still
// exist. It covers every return from there on, also the one where only the info struct could not
// be made.
struct ReadStructs {
    PngJob& job;
    ~ReadStructs() { png_destroy_read_struct(&job.png, &job.info, nullptr); }
};

struct WriteStructs {
    PngJob& job;
    ~WriteStructs() { png_destroy_write_struct(&job.png, &job.info); }
};

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

bool Image::readPngSize(const uint8_t* data, size_t size, int& width, int& height) {
    // Signature, then the IHDR chunk: length 13, type, 13 bytes of data, CRC.
    if (size < 33 || png_sig_cmp(data, 0, 8) != 0) return false;
    if (bigEndian(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12,
    // with the stored value right after them at 29.
    uLong crc = crc32(0, data + 12, 17);
    if (crc != bigEndian(data + 29)) return false;
    uint32_t w = bigEndian(data + 16), h = bigEndian(data + 20);
    if (w == 0 || h == 0 || w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide)) return false;
    width = int(w);
    height = int(h);
    return true;
}

std::optional<Image> Image::decodePng(const uint8_t* data, size_t size, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<Image> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (size == 0) return fail("file is empty");
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return fail("not a PNG file");
    // An empty answer here is no verdict on the file and sets no error; libpng then decodes it
    // from the start.
    if (auto quick = decodePngQuickly(data, size)) return quick;

    PngJob job;
    job.data = data;
    job.size = size;
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
    if (job.png) job.info = png_create_info_struct(job.png);
    ReadStructs cleanup{job};
    if (!job.info) return fail("out of memory");
    if (!readHeader(job)) return fail(job.message);

    // The size is known only after the header, and the vectors may not live in a function that
    // longjmp leaves. That is why reading is split in two, with the allocation between.
    std::vector<uint8_t> pixels(size_t(job.width) * job.height * 4);
    std::vector<png_bytep> rows(job.height);
    for (png_uint_32 y = 0; y < job.height; ++y) rows[y] = &pixels[size_t(y) * job.width * 4];
    if (!readRows(job, rows.data())) return fail(job.message);

    // The rows arrive with straight alpha, while an Image holds premultiplied colour; savePng()
    // turns it back.
    premultiply(pixels.data(), size_t(job.width) * job.height);
    return Image(int(job.width), int(job.height), std::move(pixels));
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        warn("png: cannot save an empty picture to '%s'", path.c_str());
        return false;
    }
    // Written beside the target and renamed at the end, so a failure never leaves half a file
    // and never removes anything that was there before.
    auto why = FileSystem::writeFileWhole(path, [&](FILE* file) -> std::optional<std::string> {
        PngJob job;
        job.file = file;
        job.width = png_uint_32(width_);
        job.height = png_uint_32(height_);
        job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
        if (job.png) job.info = png_create_info_struct(job.png);
        WriteStructs cleanup{job};
        if (!job.info) return "out of memory";
        std::vector<uint8_t> row(size_t(width_) * 4);
        // The message is copied into the returned string before the job that holds it goes away.
        // An empty result tells writeFileWhole that the write succeeded.
        if (!writeRows(job, pixels_.data(), row.data())) return job.message;
        return std::nullopt;
    });
    if (why) {
        warn("png: cannot write '%s': %s", path.c_str(), why->c_str());
        return false;
    }
    return true;
}

}  // namespace engine
