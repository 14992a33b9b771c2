#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"

namespace engine {

// One request as the silent backend heard it. `EffectStopIgnored` is a stop of an id that was
// not playing: recorded for tests, but never forwarded as a stop.
struct AudioRequest {
    enum class Kind {
        Music,
        MusicStop,
        MusicPause,
        MusicResume,
        MusicVolume,
        Effect,
        EffectStop,
        EffectStopIgnored,
        EffectsStopAll,
        EffectsPauseAll,
        EffectsResumeAll,
        EffectsVolume,
    };
    Kind kind{};
    std::string file{};
    bool loop = false;
    unsigned id = 0;
    float value = 0.0f;

    bool operator==(const AudioRequest&) const = default;
};

// Plays nothing and records everything, with the real backend's id and state rules. Used when
// there is no audio device, by the headless runner and by tests.
class SilentAudio : public AudioEngine {
public:
    // With a non-empty asset root, a file that is not there gives a log line and id 0.
    explicit SilentAudio(std::string assetRoot = {}, AudioObserver* observer = nullptr);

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

    // A one-shot of this file finishes after `seconds` of unpaused advance(); without a length
    // it plays until stopped, since nothing here knows how long a file is.
    void setEffectLength(const std::string& file, float seconds);
    void advance(float seconds);

    bool isEffectPlaying(unsigned id) const { return effects_.count(id) != 0; }
    bool isEffectPaused(unsigned id) const;
    size_t playingEffectCount() const { return effects_.size(); }

    // The music file last started successfully, empty when none is playing or it was stopped.
    const std::string& musicFile() const { return musicFile_; }
    bool isMusicPlaying() const { return !musicFile_.empty(); }
    bool isMusicPaused() const { return musicPaused_; }
    bool musicLoops() const { return musicLoop_; }

    const std::vector<AudioRequest>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }
    // Tests read the requests back; a long run that only traces them keeps none.
    void setKeepsRequests(bool keep) { keepsRequests_ = keep; }
    // A file on its way (see FileSystem::setArrivals) is no missing file.
    void setArrivals(FileSystem::Arrivals onItsWay) {
        if (assets_) assets_->setArrivals(std::move(onItsWay));
    }

    // As many effects as the real mixer has channels play at once.
    static constexpr size_t kChannels = 16;

private:
    struct Effect {
        std::string file{};
        bool loop = false;
        bool paused = false;
        std::optional<float> remaining{};
    };

    bool fileMissing(const std::string& file, const char* what) const;
    void record(AudioRequest request) {
        if (keepsRequests_) requests_.push_back(std::move(request));
    }

    std::optional<FileSystem> assets_;
    AudioObserver* observer_ = nullptr;
    unsigned nextId_ = 1;
    std::map<unsigned, Effect> effects_;
    std::map<std::string, float> lengths_;
    std::string musicFile_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::vector<AudioRequest> requests_;
    bool keepsRequests_ = true;
};

}  // namespace engine
