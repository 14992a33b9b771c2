#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows: window-sized, turning about the window centre.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* kind() const override { return "scene"; }
    // The surface's shape when the scene was made, which its screen was laid out for.
    Size layoutShape() const { return layoutShape_; }

protected:
    Scene();

private:
    Size layoutShape_;
};

}  // namespace engine
