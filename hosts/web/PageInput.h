#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <map>

#include "engine/input/TouchDispatcher.h"
#include "hosts/web/CanvasSurface.h"

namespace web {

// The page's touches, mouse and keys as the game's touches and back key. Every finger is a
// touch of its own (the lowest free id from 1), the mouse's left button is touch 0, a
// cancelled touch (the browser took it for a gesture) is a cancelled touch. Escape and
// Backspace are the back key. The first touch or key also unlocks the sound, from inside the
// browser's own handler, as browsers want, and asks for fullscreen in portrait. While `live`
// is off (a replay) input only unlocks.
class PageInput {
public:
    using TouchSink =
        std::function<void(engine::TouchPhase, const std::vector<engine::TouchPoint>&)>;
    using BackSink = std::function<void()>;

    PageInput(const CanvasSurface& surface, TouchSink touches, BackSink back);
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    void setLive(bool live) { live_ = live; }
    // Ends every touch in progress as cancelled (the page went away under the finger).
    void cancelAll();

private:
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    void touch(int type, const EmscriptenTouchEvent& event);
    void mouse(int type, const EmscriptenMouseEvent& event);
    int freeId() const;

    const CanvasSurface& surface_;
    TouchSink touches_;
    BackSink back_;
    bool live_ = true;
    bool mouseDown_ = false;
    bool askedFullscreen_ = false;  // the first touch asks for fullscreen, once
    std::map<long, int> fingers_;   // the browser's identifier -> our id
    std::map<int, engine::Vec2> active_;
};

}  // namespace web
