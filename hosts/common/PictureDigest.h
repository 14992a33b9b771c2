#pragma once

#include <string>

namespace host {

// "WxH digest" of a PNG file as this build decodes it (premultiplied RGBA, FNV-1a 64 over the
// pixels), or "error: reason". Two builds that print the same line drew the same picture.
std::string pictureDigest(const std::string& path);

}  // namespace host
