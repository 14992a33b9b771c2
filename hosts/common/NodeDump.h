#pragma once

#include <string>

namespace engine {
class Node;
}

namespace host {

// The node tree as JSON: every node with its name, kind, image, geometry, state, running
// action count and its bounding box in window design coordinates.
std::string dumpNodeTree(const engine::Node& root);

// The class name of a screen: the running scene's first child (the screen layer).
std::string screenClassName(const engine::Node& scene);

}  // namespace host
