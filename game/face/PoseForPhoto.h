#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// While it lives, her faces on a screen are left out of what is drawn: a photo of the screen
// keeps the look itself, her eyes open, not the blink or the smile of that moment.
class PoseForPhoto {
public:
    explicit PoseForPhoto(engine::Node* screen);
    ~PoseForPhoto();
    PoseForPhoto(const PoseForPhoto&) = delete;
    PoseForPhoto& operator=(const PoseForPhoto&) = delete;

private:
    std::vector<std::pair<engine::Sprite*, bool>> kept_;  // each overlay and its visibility
};
