/*
 * Pauses and resumes the game and its sound as the page is hidden, turned or loses its WebGL
 * context. Each handler asks paused() before changing its own flag, so away() runs only when the
 * game was not paused already. back() asks again after the flag is cleared and does nothing while
 * another reason remains.
 */
#include "hosts/web/PageLifecycle.h"

#include "engine/base/Log.h"
#include "hosts/web/PageAudio.h"

extern "C" int salon_page_turned();

namespace web {

PageLifecycle::PageLifecycle(CanvasSurface& surface, host::AppHost& app, PageInput& input,
                             bool replay)
    : surface_(surface), app_(app), input_(input), replay_(replay) {
    EmscriptenVisibilityChangeEvent state;
    // A page opened in the background is hidden from the start without a change event to say so,
    // so the state is asked for once.
    if (emscripten_get_visibility_status(&state) == EMSCRIPTEN_RESULT_SUCCESS)
        hidden_ = state.hidden;
    emscripten_set_visibilitychange_callback(this, true, onVisibility);
    emscripten_set_webglcontextlost_callback(surface_.selector(), this, true, onContextLost);
    emscripten_set_webglcontextrestored_callback(surface_.selector(), this, true,
                                                 onContextRestored);
}

PageLifecycle::~PageLifecycle() {
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
    emscripten_set_webglcontextlost_callback(surface_.selector(), nullptr, true, nullptr);
    emscripten_set_webglcontextrestored_callback(surface_.selector(), nullptr, true, nullptr);
}

void PageLifecycle::away() {
    // Touches end first, while the game is still in the foreground. A replay is not sent to the
    // background, but its sound is still suspended.
    input_.cancelAll();
    if (!replay_) app_.enterBackground();
    PageAudio::suspend(true);
}

void PageLifecycle::back() {
    if (paused()) return;
    if (!replay_) app_.enterForeground();
    PageAudio::suspend(false);
}

void PageLifecycle::checkTurned() {
    bool turned = !replay_ && salon_page_turned() != 0;  // a replay plays at any shape
    // Only a change goes further, so repeated calls with the page held the same way do nothing.
    if (turned == turned_) return;
    bool wasPaused = paused();
    turned_ = turned;
    if (turned && !wasPaused) away();
    if (!turned) back();
}

EM_BOOL PageLifecycle::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto* life = static_cast<PageLifecycle*>(self);
    bool hidden = event->hidden;
    // A repeated event with the same state must not pause or resume a second time.
    if (hidden == life->hidden_) return true;
    bool wasPaused = life->paused();
    life->hidden_ = hidden;
    if (hidden && !wasPaused) life->away();
    if (!hidden) life->back();
    return true;
}

// Returning true keeps the default from happening: the browser then restores the context.
EM_BOOL PageLifecycle::onContextLost(int, const void*, void* self) {
    auto* life = static_cast<PageLifecycle*>(self);
    engine::log("web: the WebGL context is lost; waiting for it to come back");
    // Asked before lost_ is set, so the loss itself does not count as an earlier pause.
    if (!life->paused()) life->away();
    life->lost_ = true;
    return true;
}

EM_BOOL PageLifecycle::onContextRestored(int, const void*, void* self) {
    auto* life = static_cast<PageLifecycle*>(self);
    if (!life->lost_) return true;
    // Cleared first so it no longer holds back() up. The surface is made anew before the game
    // resumes, and also when the page is still hidden; back() then leaves the game paused.
    life->lost_ = false;
    engine::log("web: the WebGL context is back; drawing everything anew");
    life->app_.recreateSurface();
    life->back();
    return true;
}

}  // namespace web
