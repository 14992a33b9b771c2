/*
 * Folds SDL's window events into three flags and reports a change only when their combined result,
 * background or not, flips. A window minimised first and unfocused afterwards therefore goes to
 * the background once, and returns only when both have been undone.
 */
#include "hosts/desktop/WindowActivity.h"

namespace desktop {

WindowActivity::Change WindowActivity::handle(const SDL_WindowEvent& event) {
    bool before = background();
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            hidden_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        default:
            // Moves, resizes and other events touch no flag.
            return Change::None;
    }
    bool after = background();
    if (before == after) return Change::None;
    return after ? Change::ToBackground : Change::ToForeground;
}

}  // namespace desktop
