/*
 * Translates SDL events into touches with stable ids and into back presses. active_ decides which
 * touches exist: begin() adds an id and update() passes on only ids found there, so no move or end
 * comes without a beginning. fingers_ ties SDL's finger identity to that id from press to release.
 * Positions are converted through layout_, so it has to be set before events are handled.
 */
#include "hosts/desktop/InputMapper.h"

namespace desktop {

using engine::TouchPhase;
using engine::Vec2;

bool togglesFullscreen(const SDL_Event& e) {
    // Key repeats are refused, or holding the key would flip the window back and forth. Enter
    // counts only together with Alt.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    SDL_Keycode key = e.key.keysym.sym;
    bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    return key == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT));
}

InputMapper::InputMapper(TouchSink touch, BackSink back)
    : touch_(std::move(touch)), back_(std::move(back)) {}

void InputMapper::begin(int id, Vec2 view) {
    active_[id] = view;
    touch_(TouchPhase::Began, id, view);
}

void InputMapper::update(TouchPhase phase, int id, Vec2 view) {
    auto it = active_.find(id);
    // This drops mouse moves with no button held, releases of presses that began outside, and
    // events that follow cancelAll().
    if (it == active_.end()) return;
    if (phase == TouchPhase::Moved) {
        it->second = view;
    } else {
        // Every phase but Moved ends the touch, which is forgotten before the sink hears of it.
        active_.erase(it);
    }
    touch_(phase, id, view);
}

int InputMapper::freeFingerId() const {
    // With fingers 1, 2 and 3 down and 2 lifted, the next finger gets 2. The mouse's id is never
    // handed out.
    int id = kMouseId + 1;
    while (active_.count(id)) ++id;
    return id;
}

bool InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Fingers arrive as finger events too; their mouse copies would double them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            Vec2 view = layout_.windowToView(static_cast<float>(e.button.x),
                                             static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONUP) {
                update(TouchPhase::Ended, kMouseId, view);
            } else if (!active_.count(kMouseId) && layout_.contains(view)) {
                begin(kMouseId, view);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            update(TouchPhase::Moved, kMouseId,
                   layout_.windowToView(static_cast<float>(e.motion.x),
                                        static_cast<float>(e.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Finger finger{e.tfinger.touchId, e.tfinger.fingerId};
            // SDL reports fingers as fractions of the window rather than in pixels, hence the
            // other conversion.
            Vec2 view = layout_.normalizedToView(e.tfinger.x, e.tfinger.y);
            auto known = fingers_.find(finger);
            if (e.type == SDL_FINGERDOWN) {
                if (known != fingers_.end() || !layout_.contains(view)) return true;
                int id = freeFingerId();
                fingers_[finger] = id;
                begin(id, view);
            } else if (known != fingers_.end()) {
                // The id is read first because erasing the entry invalidates `known`.
                int id = known->second;
                if (e.type == SDL_FINGERUP) fingers_.erase(known);
                update(e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, id, view);
            }
            return true;
        }
        case SDL_KEYDOWN: {
            SDL_Keycode key = e.key.keysym.sym;
            bool isBack = key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK ||
                          e.key.keysym.scancode == SDL_SCANCODE_AC_BACK;
            if (isBack && !e.key.repeat) back_();
            // All key presses count as input, even those that do nothing.
            return true;
        }
        case SDL_KEYUP:
            return true;
        default:
            return false;
    }
}

void InputMapper::cancelAll() {
    auto active = std::move(active_);
    // Both maps are empty before the sink runs, so a call back into this object finds no stale
    // touch. A finger still held down must lift and press again to be seen.
    active_.clear();
    fingers_.clear();
    for (const auto& [id, view] : active) touch_(TouchPhase::Cancelled, id, view);
}

}  // namespace desktop
