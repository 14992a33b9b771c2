#include "hosts/common/NodeFinder.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace host {

namespace {

constexpr engine::Rect kWindow(0, 0, 768, 1024);

std::optional<engine::Rect> Cut(const engine::Rect& a, const engine::Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

std::optional<engine::Vec2> Find(const engine::Node& node, const engine::Affine& parentToWorld,
                                 const engine::Rect& shown, const std::string& what,
                                 bool (*clips)(const engine::Node&)) {
    if (!node.isVisible()) return std::nullopt;
    engine::Rect box = node.boxInWorld(parentToWorld);
    if (node.name() == what || node.imageFile() == what) {
        if (auto part = Cut(box, shown))
            return engine::Vec2(part->minX() + part->size.width / 2,
                                part->minY() + part->size.height / 2);
    }
    engine::Rect inside = shown;
    if (clips && clips(node)) {
        auto cut = Cut(box, shown);
        if (!cut) return std::nullopt;
        inside = *cut;
    }
    engine::Affine world = parentToWorld * node.nodeToParentTransform();
    for (const engine::Node* child : node.children())
        if (auto found = Find(*child, world, inside, what, clips)) return found;
    return std::nullopt;
}

}  // namespace

std::optional<engine::Vec2> findOnScreen(const engine::Node& root, const std::string& what,
                                         bool (*clips)(const engine::Node&)) {
    return Find(root, engine::Affine(), kWindow, what, clips);
}

}  // namespace host
