#include "widgets/ScreenLayout.h"

#include "engine/director/Director.h"

bool isIphone5 = false;
int iphone5_Pos = 0;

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
