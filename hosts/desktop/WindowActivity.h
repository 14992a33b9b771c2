#pragma once

#include <SDL.h>

namespace desktop {

// Whether the player can see and use the window: not minimised, not hidden and focused. The
// game is in the background whenever one of these is missing.
class WindowActivity {
public:
    enum class Change { None, ToBackground, ToForeground };

    Change handle(const SDL_WindowEvent& event);
    bool background() const { return minimized_ || hidden_ || !focused_; }
    // Minimised or hidden: nothing drawn would be seen.
    bool invisible() const { return minimized_ || hidden_; }

private:
    bool minimized_ = false;
    bool hidden_ = false;
    // A window without a window manager (Xvfb) never hears that it has the focus.
    bool focused_ = true;
};

}  // namespace desktop
