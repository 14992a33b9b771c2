#pragma once

#include "engine/base/Geometry.h"
#include "widgets/ScreenShape.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// How every screen and widget places things on the 768 x 1024 portrait design canvas (or the
// 1024 x 768 landscape one). The game hands these on to its screens with its own globals.

// Tall-screen adjustment: the flag set by the launch sequence, the edge offset by the shape
// of the surface each screen is built for.
extern bool isIphone5;
extern float iphone5_Pos;

// The shape the screen being built lays out for. FollowSurfaceShape() takes it (and
// `iphone5_Pos` with it) from the surface, once for each screen before it is built.
const ScreenShape& CurrentShape();
void FollowSurfaceShape();
// The tall-screen adjustment at that shape: `layer` squeezed in y so that its pictures keep
// their proportions, its full-screen `background` stretched to cover the whole surface (and
// shown beside a canvas narrower than the screen).
void FitToShape(engine::Node* layer, engine::Sprite* background);
// A window point taken at shape `from`, aimed at the same thing at shape `to`: through the
// screen layer's squeeze, and near the top and bottom edges with the nodes placed there (the
// panels, the gear and home buttons; the selection's houses, on their stretched background,
// stay within reach of it). For strokes of scripts written on one phone: a script touches a
// thing by name to find it wherever it is.
engine::Vec2 AimAtShape(engine::Vec2 point, const ScreenShape& from, const ScreenShape& to);

// Layout rule: design canvas units to window units, computed afresh from the window size.
float POSX();
float POSY();
float MeanScale();
// A design position placed through the layout rule.
engine::Vec2 DesignPos(float x, float y);
