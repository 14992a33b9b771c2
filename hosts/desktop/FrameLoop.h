#pragma once

#include <cstdint>
#include <limits>

#include "hosts/common/AppHost.h"
#include "hosts/common/Monkey.h"
#include "hosts/common/ScriptPlayer.h"
#include "hosts/desktop/FramePacer.h"
#include "hosts/desktop/InputMapper.h"
#include "hosts/desktop/SdlWindow.h"
#include "hosts/desktop/WindowActivity.h"

namespace desktop {

// The window's frame loop: events, one fixed 1/60 s step of game time, the script's commands
// due by then (a screenshot reads the frame before it is swapped), the swap, then pacing to
// 60 Hz. While the window is in the background the game is told so and the loop only waits
// for events; input that arrives meanwhile is dropped, as a paused phone app gets none.
//
// A replay is exact: while a script plays, live input and the window's focus do not reach
// the game (the script says when it is in the background); closing the window still quits,
// and F11 or Alt+Enter still toggle fullscreen.
class FrameLoop {
public:
    struct Options {
        bool replay = false;
        double until = std::numeric_limits<double>::infinity();
        host::Monkey* monkey = nullptr;  // plays instead of the player, to be watched
    };
    enum class Result { Closed, Finished, Failed };

    FrameLoop(SdlWindow& window, host::AppHost& app, host::ScriptPlayer& player, Options options);

    // Call before the game starts, so that it starts with the right surface.
    void applyLayout();
    Result run();
    // Ends the loop after the current frame (the exit dialog's Quit).
    void requestQuit() { quit_ = true; }
    uint64_t framesDrawn() const { return framesDrawn_; }

private:
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    bool paused() const { return !options_.replay && activity_.background(); }

    SdlWindow& window_;
    host::AppHost& app_;
    host::ScriptPlayer& player_;
    Options options_;
    InputMapper input_;
    WindowActivity activity_;
    FramePacer pacer_;
    bool quit_ = false;
    uint64_t framesDrawn_ = 0;
};

}  // namespace desktop
