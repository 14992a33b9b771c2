#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "platform/HostServices.h"

namespace host {

// The event trace: one JSON object a line, each with the game time `t` and its `event`.
// It listens to the audio engine, the host services, scene changes, written files and logs.
class Trace : public engine::AudioObserver, public platform::HostServices {
public:
    // `path` "-" writes to standard output; an empty path records nothing. Every line starts
    // with `linePrefix` (the page's console tells trace lines apart by theirs).
    explicit Trace(const std::string& path, std::function<double()> clock,
                   std::string linePrefix = {});
    ~Trace() override;
    bool ok() const { return out_ != nullptr || path_.empty(); }

    void scene(const std::string& name, const std::string& lookJson);
    void file(const std::string& name);
    void log(const std::string& text);
    void request(const std::string& method) override;
    // As the headless runner it stands for the desktop and the page, which have no store.
    bool hasStore() const override { return false; }

    void onMusic(const std::string& file, bool loop) override;
    void onMusicPause() override;
    void onMusicResume() override;
    void onMusicVolume(float value) override;
    void onEffect(const std::string& file, bool loop, unsigned id) override;
    void onEffectStop(unsigned id) override;
    void onEffectsStopAll() override;
    void onEffectsPauseAll() override;
    void onEffectsResumeAll() override;
    void onEffectsVolume(float value) override;

private:
    void write(const std::string& event, const std::string& fields = {});

    std::string path_;
    FILE* out_ = nullptr;
    std::function<double()> clock_;
    std::string linePrefix_;
};

}  // namespace host
