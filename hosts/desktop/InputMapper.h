#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <utility>

#include "engine/input/TouchDispatcher.h"
#include "hosts/desktop/SurfaceLayout.h"

namespace desktop {

// Turns SDL's mouse, finger and key events into the game's touches and back key. The left
// mouse button is touch 0; each finger gets the lowest free id from 1. A touch that begins
// outside the surface is ignored; one that began inside keeps reporting (and ends) wherever
// it goes.
// F11 or Alt+Enter, pressed (not held): the window's own key, never the game's.
bool togglesFullscreen(const SDL_Event& event);

class InputMapper {
public:
    using TouchSink = std::function<void(engine::TouchPhase, int id, engine::Vec2 viewPixel)>;
    using BackSink = std::function<void()>;

    InputMapper(TouchSink touch, BackSink back);

    void setLayout(const SurfaceLayout& layout) { layout_ = layout; }
    // True when the event was input (whether or not it reached the game).
    bool handle(const SDL_Event& event);
    // Ends every touch in progress as cancelled (the window went away under the finger).
    void cancelAll();
    size_t activeTouches() const { return active_.size(); }

private:
    using Finger = std::pair<SDL_TouchID, SDL_FingerID>;
    static constexpr int kMouseId = 0;

    void begin(int id, engine::Vec2 view);
    void update(engine::TouchPhase phase, int id, engine::Vec2 view);
    int freeFingerId() const;

    TouchSink touch_;
    BackSink back_;
    SurfaceLayout layout_;
    std::map<int, engine::Vec2> active_;  // engine id → last view position
    std::map<Finger, int> fingers_;
};

}  // namespace desktop
