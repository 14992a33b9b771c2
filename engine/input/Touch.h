#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// One finger. Locations are kept in view pixels (origin top left, y down), as the host gave
// them; the location() accessors convert to window design coordinates (origin bottom left).
class Touch {
public:
    int id() const { return id_; }
    Vec2 locationInView() const { return view_; }
    Vec2 previousLocationInView() const { return previousView_; }
    Vec2 startLocationInView() const { return startView_; }
    Vec2 location() const;
    Vec2 previousLocation() const;
    Vec2 startLocation() const;

    void begin(int id, Vec2 view) {
        id_ = id;
        view_ = previousView_ = startView_ = view;
    }
    void moveTo(Vec2 view) {
        previousView_ = view_;
        view_ = view;
    }

private:
    int id_ = 0;
    Vec2 view_, previousView_, startView_;
};

using TouchSet = std::vector<Touch*>;

}  // namespace engine
