#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "hosts/desktop/SurfaceLayout.h"

namespace desktop {

// The game's window: SDL's video subsystem, a resizable high-DPI window and an OpenGL ES 2
// context current on this thread, all released together. Fullscreen takes the display at its
// desktop resolution; leaving it gives the window back at the size it had.
class SdlWindow {
public:
    // Nothing, with the reason in `error`, when there is no display or no GL ES 2 context.
    // `width` x `height` is the window's size, also when it starts fullscreen.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height,
                                           bool fullscreen, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }
    SurfaceLayout layout() const;
    // The picture is premultiplied, as the engine keeps it.
    void setIcon(const engine::Image& icon);
    void swap() { SDL_GL_SwapWindow(window_); }
    bool vsync() const { return vsync_; }
    bool fullscreen() const;
    // False (and one log line) when the display refuses; the window then stays as it is.
    bool setFullscreen(bool on);
    bool toggleFullscreen() { return setFullscreen(!fullscreen()); }
    // A new GL context in place of the old one, which goes with all its objects (a lost
    // context, as a phone has it); false if none could be made.
    bool replaceContext();

private:
    SdlWindow() = default;

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;
};

}  // namespace desktop
