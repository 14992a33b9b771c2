/*
 * Fills a render texture with pictures of nodes and cuts the brush's shape out of them. Each pass
 * runs begin(), some draws, then end(). Without a texture begin() returns false, and the pass must
 * stop there, because draw() and end() use the pointer unchecked.
 */
#include "widgets/SnapshotEraser.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTarget.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

SnapshotEraser::SnapshotEraser(RenderTexture* texture, Sprite* brush)
    : texture_(texture), brush_(brush) {
    if (brush_) brush_->setBlendFunc(kEraseBlend);
}

void SnapshotEraser::snapshot(std::initializer_list<Node*> nodes) { snapshotAll(nodes); }

void SnapshotEraser::clear() {
    if (texture_) texture_->clear(0, 0, 0, 0);
}

void SnapshotEraser::warmUp() {
    if (!texture_ || !brush_) return;
    const Rect drawn = texture_->target().drawnArea();
    if (drawn.size.width > 0 && drawn.size.height > 0) return;  // in use, so warm already
    const Vec2 kept = brush_->position();
    const BlendFunc erase = brush_->blendFunc();
    const Size size = texture_->target().designSize();
    // Centred so the brush lands inside the target; its old position returns below.
    brush_->setPosition(size.width * 0.5f, size.height * 0.5f);
    if (begin()) {
        brush_->setBlendFunc(BlendFunc::premultiplied());
        draw(brush_);
        brush_->setBlendFunc(erase);
        stampBrush();
        end();
    }
    brush_->setPosition(kept);
    // Erasing alone leaves soft edges: alpha 0.5 drawn, then erased, keeps 0.5 * (1 - 0.5) = 0.25.
    clear();
}

bool SnapshotEraser::begin() {
    if (!texture_) return false;
    texture_->begin();
    return true;
}

void SnapshotEraser::draw(Node* node) {
    if (node) texture_->drawNode(*node);
}

void SnapshotEraser::drawFaded(Node* node, float share) {
    if (!node) return;
    const uint8_t own = node->opacity();
    // The clamp keeps the result within uint8_t: opacity 200 at share 0.25 draws at 50.
    const float faded = static_cast<float>(own) * std::clamp(share, 0.0f, 1.0f);
    node->setOpacity(static_cast<uint8_t>(std::lround(faded)));
    draw(node);
    node->setOpacity(own);
}

void SnapshotEraser::stampBrush() { draw(brush_); }

void SnapshotEraser::end() { texture_->end(); }
