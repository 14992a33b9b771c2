#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "hosts/common/GameEntry.h"

namespace host {

struct HostOptions {
    std::string assetRoot;
    std::string writableDir;
    int width = 540;
    int height = 960;
    std::optional<uint64_t> seed;  // from the clock when absent
    // A screen's pictures load on worker threads while the old one shows on (as on a phone);
    // off, every run with the same inputs is the same frame by frame.
    bool streaming = false;
    int assetScale = 0;                  // the picture set: 1, 2, or 0 for the engine's pick
    std::vector<std::string> languages;  // the device's, most wanted first
    std::string language;                // forced over every other choice (empty: none)
};

// Drives the linked game the way a phone's host activity would: creates the surface, starts
// the game through its native entry, feeds touches in view pixels, runs frames of game time
// and passes the lifecycle on. The headless runner, the desktop window and tests share it.
class AppHost {
public:
    AppHost(const HostOptions& options, GameEntry entry);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // Services (audio, renderer, host services) are installed by the caller before start().
    void start();
    void step(float dt = 1.0f / 60);
    // Runs whole frames until `seconds` of game time have passed.
    void advance(double seconds, float dt = 1.0f / 60);
    double time() const { return time_; }

    // Points are in window design units (origin bottom left), converted to view pixels.
    void touchDown(engine::Vec2 p, int id = 0);
    void touchMove(engine::Vec2 p, int id = 0);
    void touchUp(engine::Vec2 p, int id = 0);
    void touchCancel(engine::Vec2 p, int id = 0);
    void tap(engine::Vec2 p, int id = 0);
    void back();
    void enterBackground();
    void enterForeground();
    // A new drawing surface after the old context was lost (the native init's second call).
    void recreateSurface();
    // What a phone does when it takes the GL context away: background, a new surface, back.
    void loseContext();
    // How this host really replaces its GL context (the old one destroyed, so the old GL
    // objects go with it); without one, a lost context is only announced to the game.
    void setContextReplacer(std::function<void()> replace) { replaceContext_ = std::move(replace); }
    bool inBackground() const { return background_; }

    const HostOptions& options() const { return options_; }
    const GameEntry& entry() const { return entry_; }

private:
    engine::Vec2 toView(engine::Vec2 design) const;

    HostOptions options_;
    GameEntry entry_;
    double time_ = 0;
    bool started_ = false;
    bool background_ = false;
    std::function<void()> replaceContext_;
};

}  // namespace host
