#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Inflates a zlib or a gzip stream (told apart by its header) of at most `maxBytes` out.
// False with the reason in `error` for a corrupt, truncated or oversized stream.
bool inflateAny(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t maxBytes,
                std::string& error);

}  // namespace engine
