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
