#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

// The SDL2_mixer backend when an audio device opens, else (with one log line) the silent one.
// Either way files are looked up under `assetRoot` and every request reaches `observer`.
std::unique_ptr<AudioEngine> createAudio(const std::string& assetRoot,
                                         AudioObserver* observer = nullptr);

}  // namespace engine
