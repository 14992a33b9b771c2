#pragma once

#include <map>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class Node;

// Receives whole touch sets; layers implement it.
class TouchSetHandler {
public:
    virtual ~TouchSetHandler() = default;
    virtual void touchesBegan(const TouchSet&) {}
    virtual void touchesMoved(const TouchSet&) {}
    virtual void touchesEnded(const TouchSet&) {}
    virtual void touchesCancelled(const TouchSet&) {}
    // The node kept alive while it handles a touch.
    virtual Node* handlerNode() = 0;
};

// Asked first, one touch at a time; a touch it claims at its start is kept from everyone else
// until it ends. Menus are claiming handlers.
class TouchClaimer {
public:
    virtual ~TouchClaimer() = default;
    virtual bool touchBegan(Touch& touch) = 0;
    virtual void touchMoved(Touch&) {}
    virtual void touchEnded(Touch&) {}
    virtual void touchCancelled(Touch&) {}
    virtual Node* claimerNode() = 0;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchPoint {
    int id;
    Vec2 view;  // view pixels, origin top left
};

class TouchDispatcher {
public:
    // Set handlers are served in the order they registered; claimers by priority (lower
    // first), then registration order.
    void addSetHandler(TouchSetHandler* handler);
    void removeSetHandler(TouchSetHandler* handler);
    void addClaimer(TouchClaimer* claimer, int priority);
    void removeClaimer(TouchClaimer* claimer);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatch(TouchPhase phase, const std::vector<TouchPoint>& points);
    // Forgets every finger (a new scene starts without stale touches).
    void reset();
    // Cancels every finger still down, where it last was: a phone does so when the game
    // leaves the screen, so nothing stays held while it is away.
    void cancelAll();
    size_t activeTouches() const { return touches_.size(); }

private:
    struct ClaimerEntry {
        TouchClaimer* claimer;
        int priority;
    };
    void deliverToSets(TouchPhase phase, const TouchSet& set);
    void compact();

    std::vector<TouchSetHandler*> sets_;
    std::vector<ClaimerEntry> claimers_;
    std::map<int, Touch> touches_;
    std::map<int, TouchClaimer*> claims_;
    TouchSet scratch_;
    int dispatching_ = 0;
    bool enabled_ = true;
    bool dirty_ = false;
};

}  // namespace engine
