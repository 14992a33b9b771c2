#include "engine/audio/AudioFactory.h"

#include "engine/audio/SdlMixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<AudioEngine> createAudio(const std::string& assetRoot, AudioObserver* observer) {
    std::string error;
    if (auto mixer =
            SdlMixerAudio::open(assetRoot, observer, SdlMixerAudio::kDefaultChannels, &error)) {
        return mixer;
    }
    log("audio: no audio device (%s), sound is off", error.c_str());
    auto silent = std::make_unique<SilentAudio>(assetRoot, observer);
    silent->setKeepsRequests(false);  // a game that plays for hours needs no record of it
    return silent;
}

}  // namespace engine
