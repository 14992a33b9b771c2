#pragma once

#include <emscripten/html5.h>

#include "hosts/common/AppHost.h"
#include "hosts/web/CanvasSurface.h"
#include "hosts/web/PageInput.h"

namespace web {

// The page's life as the app's: a hidden page (another tab, the phone locked, the app
// switcher) is the background, sound and all, and showing it again the foreground. A lost
// WebGL context is what a phone's lost surface is: the game waits in the background, and
// when the browser gives the context back, everything on the GPU is made again.
class PageLifecycle {
public:
    // In a replay the script says when the game is in the background; the page's own state
    // only stops the frames.
    PageLifecycle(CanvasSurface& surface, host::AppHost& app, PageInput& input, bool replay);
    ~PageLifecycle();
    PageLifecycle(const PageLifecycle&) = delete;
    PageLifecycle& operator=(const PageLifecycle&) = delete;

    // No frames now: hidden, without a context, or a touch device on its side (the page
    // shows a picture of a phone turned upright; the game waits behind it).
    bool paused() const { return hidden_ || lost_ || turned_; }
    // Looks whether the device was turned on its side or back; every frame.
    void checkTurned();

private:
    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL onContextLost(int, const void*, void* self);
    static EM_BOOL onContextRestored(int, const void*, void* self);
    void away();
    void back();

    CanvasSurface& surface_;
    host::AppHost& app_;
    PageInput& input_;
    bool replay_;
    bool hidden_ = false;
    bool lost_ = false;
    bool turned_ = false;
};

}  // namespace web
