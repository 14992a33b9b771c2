#include "widgets/SnapshotEraser.h"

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

bool SnapshotEraser::begin() {
    if (!texture_) return false;
    texture_->begin();
    return true;
}

void SnapshotEraser::draw(Node* node) {
    if (node) texture_->drawNode(*node);
}

void SnapshotEraser::stampBrush() { draw(brush_); }

void SnapshotEraser::end() { texture_->end(); }
