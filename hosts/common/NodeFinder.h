#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace host {

// Where to touch what a script names, so that a script chooses a thing by what it is and
// not by where it was on the phone it was written on: the middle of the part that shows of
// the first visible node (in drawing order) named `what` or showing the picture `what`, in
// window design units; "Strip/picture.png" looks for the picture only inside a node named
// Strip. Nothing when none shows. `clips` tells a node that shows its children
// only inside its own box (a scrolling strip); null: none does.
std::optional<engine::Vec2> findOnScreen(const engine::Node& root, const std::string& what,
                                         bool (*clips)(const engine::Node&) = nullptr);

}  // namespace host
