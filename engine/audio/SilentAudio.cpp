/*
 * Models what a player would be doing without making a sound: music is a file name with flags, and
 * effects are a map from id to state. A request changes that state first, then is recorded, then
 * goes to the observer, so an observer that queries this object sees the result. Time passes only
 * through advance(), which is also the only way an effect ends by itself.
 */
#include "engine/audio/SilentAudio.h"

#include <algorithm>

#include "engine/audio/Volume.h"
#include "engine/base/Log.h"

namespace engine {

using Kind = AudioRequest::Kind;

SilentAudio::SilentAudio(std::string assetRoot, AudioObserver* observer) : observer_(observer) {
    // Without a root assets_ stays empty, and fileMissing() then treats every name as present.
    if (!assetRoot.empty()) assets_.emplace(std::move(assetRoot), std::string());
}

bool SilentAudio::fileMissing(const std::string& file, const char* what) const {
    // The order matters: assetOnItsWay() tells the host that the file is wanted now, so it is
    // asked only when the file is not there yet.
    if (!assets_ || assets_->assetExists(file) || assets_->assetOnItsWay(file)) return false;
    if (assets_->firstProblemWith(file)) warn("audio: %s file missing: %s", what, file.c_str());
    return true;
}

void SilentAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // Asking for a track ends the old one even when the new one cannot play.
    musicFile_.clear();
    musicPaused_ = false;
    musicLoop_ = false;
    if (!fileMissing(file, "music")) {
        musicFile_ = file;
        musicLoop_ = loop;
    }
    // Recorded and forwarded even when the file is missing; only the empty musicFile_ shows that
    // nothing started.
    record({Kind::Music, file, loop});
    if (observer_) observer_->onMusic(file, loop);
}

void SilentAudio::stopBackgroundMusic() {
    musicFile_.clear();
    musicPaused_ = false;
    record({Kind::MusicStop});
    if (observer_) observer_->onMusicStop();
}

void SilentAudio::pauseBackgroundMusic() {
    if (isMusicPlaying()) musicPaused_ = true;
    record({Kind::MusicPause});
    if (observer_) observer_->onMusicPause();
}

void SilentAudio::resumeBackgroundMusic() {
    musicPaused_ = false;
    record({Kind::MusicResume});
    if (observer_) observer_->onMusicResume();
}

void SilentAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    record({.kind = Kind::MusicVolume, .value = musicVolume_});
    if (observer_) observer_->onMusicVolume(musicVolume_);
}

unsigned SilentAudio::playEffect(const std::string& file, bool loop) {
    unsigned id = 0;
    if (!fileMissing(file, "effect")) {
        // All channels busy: the oldest one-shot is cut, else the oldest loop, as the mixer does.
        if (effects_.size() >= kChannels) {
            // Ids are handed out in rising order and the map sorts by id, so the first match is
            // the oldest. With loops 1 and 2 and one-shots 3 to 16 playing, the next effect cuts
            // 3.
            auto cut = std::find_if(effects_.begin(), effects_.end(),
                                    [](const auto& e) { return !e.second.loop; });
            effects_.erase(cut != effects_.end() ? cut : effects_.begin());
        }
        id = nextId_++;
        Effect effect{file, loop};
        // The length is copied at the start, so a later setEffectLength() leaves this effect
        // alone. A loop gets none and advance() never ends it.
        if (auto length = lengths_.find(file); !loop && length != lengths_.end()) {
            effect.remaining = length->second;
        }
        effects_.emplace(id, std::move(effect));
    }
    record({Kind::Effect, file, loop, id});
    if (observer_) observer_->onEffect(file, loop, id);
    return id;
}

void SilentAudio::stopEffect(unsigned id) {
    // Ids that finished, were cut or were never given out, 0 included, all end up here.
    if (effects_.erase(id) == 0) {
        record({.kind = Kind::EffectStopIgnored, .id = id});
        return;
    }
    record({.kind = Kind::EffectStop, .id = id});
    if (observer_) observer_->onEffectStop(id);
}

void SilentAudio::stopAllEffects() {
    effects_.clear();
    record({Kind::EffectsStopAll});
    if (observer_) observer_->onEffectsStopAll();
}

void SilentAudio::pauseAllEffects() {
    // Touches only effects already playing; one started afterwards is not paused.
    for (auto& [id, effect] : effects_) effect.paused = true;
    record({Kind::EffectsPauseAll});
    if (observer_) observer_->onEffectsPauseAll();
}

void SilentAudio::resumeAllEffects() {
    for (auto& [id, effect] : effects_) effect.paused = false;
    record({Kind::EffectsResumeAll});
    if (observer_) observer_->onEffectsResumeAll();
}

void SilentAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    record({.kind = Kind::EffectsVolume, .value = effectsVolume_});
    if (observer_) observer_->onEffectsVolume(effectsVolume_);
}

void SilentAudio::setEffectLength(const std::string& file, float seconds) {
    lengths_[file] = seconds;
}

void SilentAudio::advance(float seconds) {
    for (auto it = effects_.begin(); it != effects_.end();) {
        Effect& effect = it->second;
        // With a length of 0.5, advance(0.3) leaves 0.2 and a second one gives -0.1, which removes
        // the effect. This natural end is neither recorded nor sent to the observer.
        if (effect.remaining && !effect.paused) *effect.remaining -= seconds;
        if (effect.remaining && *effect.remaining <= 0.0f) {
            it = effects_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SilentAudio::isEffectPaused(unsigned id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.paused;
}

}  // namespace engine
