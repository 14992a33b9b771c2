#pragma once

#include "engine/base/Geometry.h"

// How every screen and widget places things on the 768 x 1024 portrait design canvas (or the
// 1024 x 768 landscape one). The game hands these on to its screens with its own globals.

// Tall-screen adjustment: set by the launch sequence.
extern bool isIphone5;
extern int iphone5_Pos;

// Layout rule: design canvas units to window units, computed afresh from the window size.
float POSX();
float POSY();
float MeanScale();
// A design position placed through the layout rule.
engine::Vec2 DesignPos(float x, float y);
