#pragma once

#include <cstdint>
#include <string>

namespace host {

// "WxH digest" of a PNG file as this build decodes it (premultiplied RGBA, FNV-1a 64 over the
// pixels), or "error: reason". Two builds that print the same line drew the same picture.
std::string pictureDigest(const std::string& path);
// The same line for pixels decoded elsewhere (premultiplied RGBA, rows top-down).
std::string pixelsDigest(const uint8_t* rgba, int width, int height);

}  // namespace host
