/*
 * Offers each new touch to the claimers and, if none takes it, passes it to the set handlers as
 * part of one batch. touches_ holds the fingers that are down and claims_ remembers who took
 * which, so later phases follow the choice made at Began. Callbacks may add or remove handlers:
 * removals leave null holes and additions go to the end, until the outermost dispatch tidies up
 * with compact().
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void TouchDispatcher::addSetHandler(TouchSetHandler* handler) {
    if (std::find(sets_.begin(), sets_.end(), handler) == sets_.end()) sets_.push_back(handler);
}

void TouchDispatcher::removeSetHandler(TouchSetHandler* handler) {
    auto it = std::find(sets_.begin(), sets_.end(), handler);
    if (it == sets_.end()) return;
    // While dispatching, holes keep the indices of the running loop valid.
    if (dispatching_) {
        *it = nullptr;
        dirty_ = true;
    } else {
        sets_.erase(it);
    }
}

void TouchDispatcher::addClaimer(TouchClaimer* claimer, int priority) {
    for (const ClaimerEntry& e : claimers_)
        if (e.claimer == claimer) return;
    // Finds the first entry with a higher priority: adding 5 to 0, 5, 9 lands before the 9 and
    // after the equal one.
    auto pos = std::find_if(claimers_.begin(), claimers_.end(), [priority](const ClaimerEntry& e) {
        return e.claimer && e.priority > priority;
    });
    // An insertion in the middle would shift entries under the running loop, so the new one goes
    // last and compact() sorts it in later.
    if (dispatching_) {
        claimers_.push_back({claimer, priority});
        dirty_ = true;
    } else {
        claimers_.insert(pos, {claimer, priority});
    }
}

void TouchDispatcher::removeClaimer(TouchClaimer* claimer) {
    // The claim stays, with a null owner: the finger's later phases then reach nobody instead of
    // turning up at the set handlers.
    for (auto& [id, c] : claims_)
        if (c == claimer) c = nullptr;
    for (ClaimerEntry& e : claimers_) {
        if (e.claimer == claimer) {
            e.claimer = nullptr;
            dirty_ = true;
        }
    }
    if (!dispatching_) compact();
}

void TouchDispatcher::compact() {
    sets_.erase(std::remove(sets_.begin(), sets_.end(), nullptr), sets_.end());
    claimers_.erase(std::remove_if(claimers_.begin(), claimers_.end(),
                                   [](const ClaimerEntry& e) { return !e.claimer; }),
                    claimers_.end());
    // Stable, so equal priorities keep their registration order.
    std::stable_sort(
        claimers_.begin(), claimers_.end(),
        [](const ClaimerEntry& a, const ClaimerEntry& b) { return a.priority < b.priority; });
    dirty_ = false;
}

// No handler is told. Later moves or ends of the dropped ids find no touch and are ignored.
void TouchDispatcher::reset() {
    touches_.clear();
    claims_.clear();
}

void TouchDispatcher::cancelAll() {
    // Copied out first, because dispatch() erases from touches_.
    std::vector<TouchPoint> points;
    for (const auto& [id, touch] : touches_) points.push_back({id, touch.locationInView()});
    if (!points.empty()) dispatch(TouchPhase::Cancelled, points);
}

void TouchDispatcher::deliverToSets(TouchPhase phase, const TouchSet& set) {
    if (set.empty()) return;
    // Handlers added during this delivery lie past count and wait for the next one.
    size_t count = sets_.size();
    for (size_t i = 0; i < count; ++i) {
        TouchSetHandler* h = sets_[i];
        if (!h) continue;
        Node* node = h->handlerNode();
        node->retain();
        switch (phase) {
            case TouchPhase::Began:
                h->touchesBegan(set);
                break;
            case TouchPhase::Moved:
                h->touchesMoved(set);
                break;
            case TouchPhase::Ended:
                h->touchesEnded(set);
                break;
            case TouchPhase::Cancelled:
                h->touchesCancelled(set);
                break;
        }
        node->release();
    }
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<TouchPoint>& points) {
    // A finger that lands while input is disabled is not recorded, so its moves stay ignored after
    // input is enabled again.
    if (!enabled_) {
        // Ignored input still ends fingers, so no touch outlives the pause.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
            for (const TouchPoint& p : points) {
                touches_.erase(p.id);
                claims_.erase(p.id);
            }
        return;
    }
    ++dispatching_;
    TouchSet& set = scratch_;
    set.clear();
    for (const TouchPoint& p : points) {
        Touch* touch;
        if (phase == TouchPhase::Began) {
            // Map entries keep their address while others come and go, so the set can hold
            // pointers to them.
            touch = &touches_[p.id];
            touch->begin(p.id, p.view);
        } else {
            auto it = touches_.find(p.id);
            if (it == touches_.end()) continue;  // a finger we never saw begin
            touch = &it->second;
            touch->moveTo(p.view);
        }
        if (phase == TouchPhase::Began) {
            // Claimers are asked in list order, and the first to accept ends the search.
            size_t count = claimers_.size();
            bool claimed = false;
            for (size_t i = 0; i < count && !claimed; ++i) {
                TouchClaimer* c = claimers_[i].claimer;
                if (!c) continue;
                Node* node = c->claimerNode();
                node->retain();
                if (c->touchBegan(*touch)) {
                    claims_[p.id] = c;
                    claimed = true;
                }
                node->release();
            }
            if (!claimed) set.push_back(touch);
            continue;
        }
        auto claim = claims_.find(p.id);
        if (claim == claims_.end()) {
            set.push_back(touch);
            continue;
        }
        TouchClaimer* c = claim->second;
        // Null when the claimer was removed while the finger was down.
        if (c) {
            Node* node = c->claimerNode();
            node->retain();
            if (phase == TouchPhase::Moved) c->touchMoved(*touch);
            if (phase == TouchPhase::Ended) c->touchEnded(*touch);
            if (phase == TouchPhase::Cancelled) c->touchCancelled(*touch);
            node->release();
        }
    }
    // The set is copied: a handler may start a nested dispatch.
    TouchSet delivered = set;
    deliverToSets(phase, delivered);
    // Done only after delivery, since the delivered set points into touches_.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (const TouchPoint& p : points) {
            touches_.erase(p.id);
            claims_.erase(p.id);
        }
    }
    if (--dispatching_ == 0 && dirty_) compact();
}

}  // namespace engine
