#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

// A child's finger is wider than many of the game's pictures. A control takes touches in an
// area around its picture at least this large (window design units: 44 CSS px across on a
// 412 px wide 9:16 phone, in both directions), never changing the picture itself.
constexpr Size kFingerSize{82, 61.5f};

// The box grown evenly to at least `minimum`, but towards each neighbour box only up to half
// the gap between them (along the axis that parts them), so that no two areas overlap.
Rect touchArea(const Rect& box, const std::vector<Rect>& neighbours, Size minimum = kFingerSize);

// A node's picture on screen: its content rectangle through its world transform.
Rect windowBox(const Node& node);
// Whether a node is drawn and takes up room on screen (itself and all its parents visible).
bool onScreen(const Node& node);
// A node's touch area in window coordinates, among the other controls of its screen (those
// not shown are left out, as is the node itself). Empty when the node is not shown.
Rect touchArea(const Node& node, const std::vector<const Node*>& controls);

}  // namespace engine
