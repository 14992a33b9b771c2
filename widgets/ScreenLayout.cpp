#include "widgets/ScreenLayout.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

bool isIphone5 = false;
float iphone5_Pos = 0;

namespace {
ScreenShape shape;
}

const ScreenShape& CurrentShape() { return shape; }

void FollowSurfaceShape() {
    shape = ScreenShape::Of(engine::Director::instance().sharedView().layoutShape());
    iphone5_Pos = shape.edgeOffset();
}

engine::Vec2 AimAtShape(engine::Vec2 point, const ScreenShape& from, const ScreenShape& to) {
    // Layer units at `from`: the activities' panels and their raised tools end near 260
    // there, the houses and trees near the bottom edge lie below 300, and what sits near the
    // top edge above 1000.
    constexpr float kCentre = 512, kPanelTop = 260, kBottomBand = 300, kTopBand = 1000;
    float y = kCentre + (point.y - kCentre) / from.layerScaleY();
    if (y < kPanelTop)
        y += to.followEdge(0, -140) - from.followEdge(0, -140);
    else if (y < kBottomBand)
        y -= to.edgeOffset() - from.edgeOffset();
    else if (y > kTopBand)
        y += to.edgeOffset() - from.edgeOffset();
    return {point.x, kCentre + (y - kCentre) * to.layerScaleY()};
}

void FitToShape(engine::Node* layer, engine::Sprite* background) {
    layer->setScaleY(shape.layerScaleY());
    if (!background) return;
    background->setScaleY(shape.backdropScaleY());
    background->setBackdrop(true);
}

float POSX() {
    engine::Size s = engine::Director::instance().winSize();
    return s.width / (s.width < s.height ? 768.0f : 1024.0f);
}

float POSY() {
    engine::Size s = engine::Director::instance().winSize();
    return s.height / (s.width > s.height ? 768.0f : 1024.0f);
}

float MeanScale() { return (POSX() + POSY()) / 2; }

engine::Vec2 DesignPos(float x, float y) { return {POSX() * x, POSY() * y}; }
