#pragma once

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/FileSystem.h"

namespace web {

// The game's sound through the page's Web Audio (audio.js). The ids, the state and what the
// observer hears follow the silent backend's rules, so a replay's trace in the page is the
// headless runner's; the page plays the sound beside it, cutting past 16 effects as the
// mixer does.
class PageAudio : public engine::AudioEngine {
public:
    PageAudio(const std::string& assetRoot, engine::AudioObserver* observer);

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return logic_.backgroundMusicVolume(); }

    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return logic_.effectsVolume(); }

    // The page's own state, for tests: 0 playing, 1 paused, 2 none; effects sounding.
    static int musicState();
    static int effectsSounding();
    // True once the browser lets the page make sound.
    static bool sounding();
    // Called inside a touch or key handler: lets the browser start sound.
    static void unlock();
    // The whole page silent while it is hidden, and back.
    static void suspend(bool suspended);

private:
    engine::SilentAudio logic_;
    engine::FileSystem files_;
};

}  // namespace web
