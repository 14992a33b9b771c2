/*
 * Widens a control's box towards finger size without letting it run into its neighbours. The node
 * version gathers the boxes of the shown controls and hands them to the rectangle version, which
 * does the arithmetic.
 */
#include "engine/input/TouchArea.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

Rect touchArea(const Rect& box, const std::vector<Rect>& neighbours, Size minimum) {
    // A 42 x 41.5 box with a minimum of 82 x 61.5 may grow 20 on the left and right and 10 below
    // and above; a larger box grows by 0.
    float growX = std::max(0.0f, (minimum.width - box.size.width) / 2);
    float growY = std::max(0.0f, (minimum.height - box.size.height) / 2);
    float left = growX, right = growX, bottom = growY, top = growY;
    for (const Rect& n : neighbours) {
        float gapRight = n.minX() - box.maxX(), gapLeft = box.minX() - n.maxX();
        float gapTop = n.minY() - box.maxY(), gapBottom = box.minY() - n.maxY();
        // A negative gap means overlap on that axis. Only the axis with the larger gap limits
        // growth: with 10 free on the right, right is at most 5.
        float gapX = std::max(gapRight, gapLeft), gapY = std::max(gapTop, gapBottom);
        if (gapX < 0 && gapY < 0) continue;  // the pictures overlap: nothing to share
        if (gapX >= gapY) {
            if (gapRight >= 0) right = std::min(right, gapRight / 2);
            if (gapLeft >= 0) left = std::min(left, gapLeft / 2);
        } else {
            if (gapTop >= 0) top = std::min(top, gapTop / 2);
            if (gapBottom >= 0) bottom = std::min(bottom, gapBottom / 2);
        }
    }
    return Rect(box.minX() - left, box.minY() - bottom, box.size.width + left + right,
                box.size.height + bottom + top);
}

Rect windowBox(const Node& node) {
    Size s = node.contentSize();
    return node.nodeToWorldTransform().apply(Rect(0, 0, s.width, s.height));
}

// Visibility and size decide here, not position.
bool onScreen(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (!n->isVisible()) return false;
    Rect box = windowBox(node);
    return box.size.width > 0 && box.size.height > 0;
}

Rect touchArea(const Node& node, const std::vector<const Node*>& controls) {
    if (!onScreen(node)) return Rect();  // a control put away takes no touch
    std::vector<Rect> neighbours;
    for (const Node* c : controls)
        if (c && c != &node && onScreen(*c)) neighbours.push_back(windowBox(*c));
    return touchArea(windowBox(node), neighbours);
}

}  // namespace engine
