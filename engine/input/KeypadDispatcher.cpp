/*
 * Delivers the back key from a handler list that callbacks may change: a removal during the loop
 * only blanks its slot.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void KeypadDispatcher::add(BackKeyHandler* handler) {
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end())
        handlers_.push_back(handler);
}

void KeypadDispatcher::remove(BackKeyHandler* handler) {
    if (sole_ == handler) sole_ = nullptr;
    auto it = std::find(handlers_.begin(), handlers_.end(), handler);
    if (it == handlers_.end()) return;
    if (dispatching_) {
        *it = nullptr;
    } else {
        handlers_.erase(it);
    }
}

void KeypadDispatcher::dispatchBack() {
    if (!enabled_) return;
    if (sole_) {
        // Kept in a local because the callback may remove this handler, which nulls sole_ before
        // the release.
        Node* node = sole_->handlerNode();
        node->retain();
        sole_->keyBackClicked();
        node->release();
        return;
    }
    ++dispatching_;
    // Handlers added by a callback land past this count and wait for a later dispatch.
    size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
        BackKeyHandler* h = handlers_[i];
        if (!h) continue;
        Node* node = h->handlerNode();
        node->retain();
        h->keyBackClicked();
        node->release();
    }
    // A nested dispatch leaves the nulls, as erasing would shift the outer loop's indexes.
    if (--dispatching_ == 0)
        handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), nullptr), handlers_.end());
}

}  // namespace engine
