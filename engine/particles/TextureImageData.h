#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Turns the text of a particle file's embedded image (base64 of gzip- or zlib-compressed
// image bytes, line breaks allowed) back into the image file's bytes. Base64 of an
// uncompressed PNG is accepted as it is. Returns false and says why in `error`.
bool decodeTextureImageData(std::string_view text, std::vector<uint8_t>& out, std::string& error);

}  // namespace engine
