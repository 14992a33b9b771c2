#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// Plays through SDL2_mixer. The mixer is process-wide state, so at most one instance exists at
// a time; it owns the SDL audio subsystem for its lifetime and leaves other subsystems alone.
class SdlMixerAudio : public AudioEngine {
public:
    static constexpr int kDefaultChannels = 16;

    // Null (and a reason in `error`) when SDL audio or the mixer cannot be opened.
    static std::unique_ptr<SdlMixerAudio> open(const std::string& assetRoot,
                                               AudioObserver* observer = nullptr,
                                               int channels = kDefaultChannels,
                                               std::string* error = nullptr);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    void setObserver(AudioObserver* observer) { observer_ = observer; }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }

    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    void update() override;

    bool isEffectPlaying(unsigned id) const;
    bool isEffectPaused(unsigned id) const;
    bool isMusicPlaying() const;
    bool isMusicPaused() const;
    int channelCount() const { return static_cast<int>(slots_.size()); }
    size_t cachedEffectCount() const { return chunks_.size(); }

private:
    // What we started on one mixer channel. The mixer reports a finished channel as not
    // playing, and only this class starts channels, so a slot whose channel plays is still ours.
    struct Slot {
        unsigned id = 0;
        bool loop = false;
        uint64_t started = 0;
    };

    SdlMixerAudio(const std::string& assetRoot, AudioObserver* observer, int channels);
    Mix_Chunk* chunk(const std::string& file);
    int findChannel(unsigned id) const;
    int channelToCut() const;
    bool resolve(const std::string& file, const char* what, std::string& path) const;

    FileSystem assets_;
    AudioObserver* observer_ = nullptr;
    std::vector<Slot> slots_;
    std::map<std::string, Mix_Chunk*> chunks_;
    _Mix_Music* music_ = nullptr;
    std::string musicFile_;
    unsigned nextId_ = 1;
    uint64_t startCount_ = 0;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
