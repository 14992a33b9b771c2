/*
 * Opens SDL's video, a window and its GL context step by step, and releases them in reverse.
 * open() stores each piece in the object as soon as it exists, so an early return lets the
 * destructor release what was made so far. Afterwards the object remembers two things for its
 * callers: whether the swap interval was accepted, and the size to return to from fullscreen.
 */
#include "hosts/desktop/SdlWindow.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"

namespace desktop {

namespace {
// The name the desktop's menu entry goes by, so the shell puts the window under its icon.
constexpr const char* kAppId = "com.studio.salon";
constexpr Uint32 kFullscreen = SDL_WINDOW_FULLSCREEN_DESKTOP;
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height,
                                           bool fullscreen, std::string* error) {
    // Each failure reads SDL's error text before the half-built window is destroyed, as that
    // cleanup may replace it.
    auto fail = [error](const char* what) -> std::unique_ptr<SdlWindow> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    // GL ES through EGL also where GLX is the default (X11, Xvfb).
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // SDL reads these from the environment; a player's own choice stays.
    setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no display");
    w->videoStarted_ = true;

    // These apply to windows and contexts created afterwards, so they must precede
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= kFullscreen;
    // Kept from the start, so a window that opens fullscreen also has a size to go back to.
    w->windowedWidth_ = width;
    w->windowedHeight_ = height;
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, flags);
    if (!w->window_) return fail("cannot create the window");
    SDL_SetWindowMinimumSize(w->window_, 90, 160);
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail("no OpenGL ES 2 context");
    if (SDL_GL_MakeCurrent(w->window_, w->context_) != 0)
        return fail("cannot use the OpenGL ES context");
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return w;
}

bool SdlWindow::replaceContext() {
    // Unbound first, so the context is not current when it is deleted.
    SDL_GL_MakeCurrent(window_, nullptr);
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) return false;
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return true;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Whatever else SDL started on our behalf (the audio device is closed by now).
    SDL_Quit();
}

bool SdlWindow::fullscreen() const {
    // The desktop mode is more than one bit and shares one with plain fullscreen, so the whole
    // mask has to match.
    return (SDL_GetWindowFlags(window_) & kFullscreen) == kFullscreen;
}

bool SdlWindow::setFullscreen(bool on) {
    if (on == fullscreen()) return true;
    // Read before the switch; afterwards it would be the display's size.
    if (on) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, on ? kFullscreen : 0) != 0) {
        engine::warn("desktop: cannot %s fullscreen (%s)", on ? "go" : "leave", SDL_GetError());
        return false;
    }
    // Without a window manager (or with a forgetful one) nobody restores the old size.
    if (!on) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    return true;
}

SurfaceLayout SdlWindow::layout() const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    return SurfaceLayout(ww, wh, dw, dh);
}

void SdlWindow::setIcon(const engine::Image& icon) {
    if (icon.empty()) return;
    // SDL wants straight alpha.
    std::vector<uint8_t> rgba(icon.data(), icon.data() + icon.byteSize());
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        // Zero alpha would divide by zero, and full alpha changes nothing.
        if (a == 0 || a == 255) continue;
        // Divides by alpha with rounding: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap
        // holds a channel larger than its alpha to 255.
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<uint8_t>(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
    }
    // The surface borrows rgba's memory rather than copying it, so the vector has to outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        rgba.data(), icon.width(), icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

}  // namespace desktop
