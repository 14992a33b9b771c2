#pragma once

#include <string>

namespace engine {

// The game's sound: one looping background track and any number of effects.
// Effect ids start at 1 and are never reused by one engine (a process has one); an id that has
// finished, been stopped or never existed stops nothing. Id 0 means "nothing is playing" (missing
// or broken file).
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // 0..1, clamped
    virtual float backgroundMusicVolume() const = 0;

    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0..1, clamped; playing effects too
    virtual float effectsVolume() const = 0;

    // Called once per frame so a backend can retire finished effects.
    virtual void update() {}
};

// Something that wants to hear every request (the headless trace, test recorders).
class AudioObserver {
public:
    virtual ~AudioObserver() = default;
    virtual void onMusic(const std::string& file, bool loop) = 0;
    // Defaulted so existing observers keep compiling; the trace has no event for it.
    virtual void onMusicStop() {}
    virtual void onMusicPause() = 0;
    virtual void onMusicResume() = 0;
    virtual void onMusicVolume(float value) = 0;
    virtual void onEffect(const std::string& file, bool loop, unsigned id) = 0;
    virtual void onEffectStop(unsigned id) = 0;
    virtual void onEffectsStopAll() = 0;
    virtual void onEffectsPauseAll() = 0;
    virtual void onEffectsResumeAll() = 0;
    virtual void onEffectsVolume(float value) = 0;
};

}  // namespace engine
