/*
 * Turns browser touch, mouse and key events into calls of the two sinks. The static callbacks
 * unlock the sound and then pass the event to the object. fingers_ maps the browser's identifiers
 * to small ids, and active_ holds the last position of every touch in progress, mouse included.
 * Both are brought up to date before a sink is called, and cancelAll() uses active_ to end what is
 * still down.
 */
#include "hosts/web/PageInput.h"

#include <cstring>

#include "hosts/web/PageAudio.h"

extern "C" {
void salon_page_canvas_origin(double* x, double* y);
void salon_page_first_gesture();
}

namespace web {

using engine::TouchPhase;
using engine::TouchPoint;

namespace {
constexpr int kMouseId = 0;
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;
}  // namespace

// The browser holds this object's address from here until the destructor, so it must stay where it
// is. The surface is kept by reference and must outlive it, as the destructor reads its selector
// again.
PageInput::PageInput(const CanvasSurface& surface, TouchSink touches, BackSink back)
    : surface_(surface), touches_(std::move(touches)), back_(std::move(back)) {
    const char* canvas = surface_.selector();
    emscripten_set_touchstart_callback(canvas, this, true, onTouch);
    emscripten_set_touchmove_callback(canvas, this, true, onTouch);
    emscripten_set_touchend_callback(canvas, this, true, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, true, onTouch);
    emscripten_set_mousedown_callback(canvas, this, true, onMouse);
    // Moves and the release anywhere in the window, so a drag that leaves the canvas ends.
    emscripten_set_mousemove_callback(kWindow, this, true, onMouse);
    emscripten_set_mouseup_callback(kWindow, this, true, onMouse);
    emscripten_set_keydown_callback(kWindow, this, true, onKey);
}

PageInput::~PageInput() {
    const char* canvas = surface_.selector();
    emscripten_set_touchstart_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(kWindow, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(kWindow, nullptr, true, nullptr);
    emscripten_set_keydown_callback(kWindow, nullptr, true, nullptr);
}

EM_BOOL PageInput::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    // Unlocked where the browser counts a gesture: the end of a touch (iOS) or its start.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHSTART)
        PageAudio::unlock();
    auto* input = static_cast<PageInput*>(self);
    if (type == EMSCRIPTEN_EVENT_TOUCHEND && !input->askedFullscreen_) {
        // Set before the call and independent of live_, so the page is asked once even when the
        // first touch falls in a replay.
        input->askedFullscreen_ = true;
        salon_page_first_gesture();
    }
    input->touch(type, *event);
    return true;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL PageInput::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) PageAudio::unlock();
    static_cast<PageInput*>(self)->mouse(type, *event);
    // Only the press is consumed. Moves and releases are heard for the whole window, and the rest
    // of the page still gets them.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL PageInput::onKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    PageAudio::unlock();
    auto* input = static_cast<PageInput*>(self);
    bool isBack =
        std::strcmp(event->key, "Escape") == 0 || std::strcmp(event->key, "Backspace") == 0;
    if (!isBack) return false;
    // A held key repeats its event; the repeats are swallowed below without calling the sink, so
    // one press goes back one step.
    if (input->live_ && !event->repeat) input->back_();
    return true;  // Backspace must not take the page back
}

int PageInput::freeId() const {
    // With ids 1 and 3 in use the next finger gets 2. The search starts at 1 because 0 is the
    // mouse.
    int id = 1;
    while (active_.count(id)) ++id;
    return id;
}

void PageInput::touch(int type, const EmscriptenTouchEvent& event) {
    if (!live_) return;
    TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchPhase::Began
                       : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Moved
                       : type == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchPhase::Ended
                                                            : TouchPhase::Cancelled;
    std::vector<TouchPoint> points;
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& t = event.touches[i];
        // The event also lists fingers that are down but did nothing; only the changed ones belong
        // to this phase.
        if (!t.isChanged) continue;
        engine::Vec2 view = surface_.toView(t.targetX, t.targetY);
        auto known = fingers_.find(t.identifier);
        if (phase == TouchPhase::Began) {
            // A second start for a finger already down is dropped, so it keeps its id and the game
            // sees one beginning.
            if (known != fingers_.end()) continue;
            int id = freeId();
            fingers_[t.identifier] = id;
            // Entered at once, because freeId() looks here: two fingers landing in the same event
            // get 1 and 2, not 1 twice.
            active_[id] = view;
            points.push_back({id, view});
            continue;
        }
        // A finger that began while input was not live, or that cancelAll() has already ended, has
        // no entry; its later events are dropped, so the game gets no move or end without a
        // beginning.
        if (known == fingers_.end()) continue;
        int id = known->second;
        points.push_back({id, view});
        if (phase == TouchPhase::Moved) {
            active_[id] = view;
        } else {
            // Frees the id for the next finger; the position stays in the points for the sink.
            active_.erase(id);
            fingers_.erase(known);
        }
    }
    // Fingers that changed together go out in one call; an event that left no points makes none.
    if (!points.empty()) touches_(phase, points);
}

void PageInput::mouse(int type, const EmscriptenMouseEvent& event) {
    // Browsers report button 0 for moves as well, so they pass this test; presses and releases of
    // other buttons do not.
    if (!live_ || event.button != 0) return;
    double left = 0, top = 0;
    // Moves and releases may happen outside the canvas, so the position is worked out from the
    // window's coordinates and the canvas's origin, not from the event's target.
    salon_page_canvas_origin(&left, &top);
    engine::Vec2 view = surface_.toView(event.clientX - left, event.clientY - top);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        // A second press without a release between them would begin touch 0 twice.
        if (mouseDown_) return;
        mouseDown_ = true;
        active_[kMouseId] = view;
        touches_(TouchPhase::Began, {{kMouseId, view}});
    } else if (mouseDown_ && type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        active_[kMouseId] = view;
        touches_(TouchPhase::Moved, {{kMouseId, view}});
    } else if (mouseDown_ && type == EMSCRIPTEN_EVENT_MOUSEUP) {
        mouseDown_ = false;
        active_.erase(kMouseId);
        touches_(TouchPhase::Ended, {{kMouseId, view}});
    }
}

void PageInput::cancelAll() {
    // The points are copied and all state is cleared before the sink runs, so it never meets
    // half-ended touches. This works while input is not live too, and with nothing down the sink
    // is not called.
    std::vector<TouchPoint> points;
    for (const auto& [id, view] : active_) points.push_back({id, view});
    active_.clear();
    fingers_.clear();
    mouseDown_ = false;
    if (!points.empty()) touches_(TouchPhase::Cancelled, points);
}

}  // namespace web
