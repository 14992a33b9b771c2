/*
 * Hides the overlays of each GirlFace directly under a screen, then restores them. The photo must
 * be drawn before the next GirlFace::update(), whose Apply() sets their visibility anew.
 */
#include "game/face/PoseForPhoto.h"

#include "game/face/GirlFace.h"

using namespace engine;

PoseForPhoto::PoseForPhoto(Node* screen) {
    if (!screen) return;
    for (Node* child : screen->children()) {
        auto* face = dynamic_cast<GirlFace*>(child);
        if (!face) continue;
        for (Sprite* overlay : {face->sprites().eyes, face->sprites().cheeks}) {
            if (!overlay) continue;
            kept_.emplace_back(overlay, overlay->isVisible());
            overlay->setVisible(false);
        }
    }
}

PoseForPhoto::~PoseForPhoto() {
    for (auto& [overlay, visible] : kept_) overlay->setVisible(visible);
}
