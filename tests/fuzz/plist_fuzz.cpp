// Any bytes as a particle description: a configuration, valid or not; never a crash. The
// embedded texture path (base64, gzip, PNG) is reached through the same parse.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/base/Log.h"
#include "engine/particles/ParticleConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    engine::ParticleConfig config =
        engine::ParticleConfig::parse(std::span<const uint8_t>(data, size), "fuzz.plist");
    (void)config;
    return 0;
}
