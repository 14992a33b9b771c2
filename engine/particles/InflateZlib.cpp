// zlib and gzip streams through zlib: the native builds' inflater.
#include <zlib.h>

#include <algorithm>

#include "engine/particles/Inflate.h"

namespace engine {

bool inflateAny(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t maxBytes,
                std::string& error) {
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
            if (out.size() >= maxBytes) break;
            out.resize(std::min(out.size() * 2, maxBytes));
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

}  // namespace engine
