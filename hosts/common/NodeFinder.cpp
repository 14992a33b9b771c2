/*
 * Finds the point to touch for a name or picture by walking the node tree depth first, parents
 * before their children. The path is split at its slashes, and each step down carries the
 * transform to the window, the rectangle still visible and the path part now sought. The first hit
 * with a visible piece ends the search.
 */
#include "hosts/common/NodeFinder.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Node.h"

namespace host {

namespace {

constexpr engine::Rect kWindow(0, 0, 768, 1024);

std::optional<engine::Rect> Cut(const engine::Rect& a, const engine::Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    // Rectangles that merely share an edge count as apart, so a returned piece has a real area.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// `what` from `part` on: the names, one a level or more apart, down to the thing itself.
std::optional<engine::Vec2> Find(const engine::Node& node, const engine::Affine& parentToWorld,
                                 const engine::Rect& shown, const std::vector<std::string>& what,
                                 size_t part, bool (*clips)(const engine::Node&)) {
    if (!node.isVisible()) return std::nullopt;
    engine::Rect box = node.boxInWorld(parentToWorld);
    bool matches = node.name() == what[part] || node.imageFile() == what[part];
    if (matches && part + 1 == what.size()) {
        // A match wholly out of sight doesn't end the search; its children and later nodes are
        // still tried.
        if (auto piece = Cut(box, shown))
            return engine::Vec2(piece->minX() + piece->size.width / 2,
                                piece->minY() + piece->size.height / 2);
    }
    engine::Rect inside = shown;
    // Nested clipping nodes narrow the rectangle further, and one with nothing showing rules out
    // its whole subtree.
    if (clips && clips(node)) {
        auto cut = Cut(box, shown);
        if (!cut) return std::nullopt;
        inside = *cut;
    }
    // For "Strip/picture.png", nodes below Strip are tested against picture.png, while Strip's
    // siblings still look for Strip.
    size_t next = matches && part + 1 < what.size() ? part + 1 : part;
    engine::Affine world = parentToWorld * node.nodeToParentTransform();
    for (const engine::Node* child : node.children())
        if (auto found = Find(*child, world, inside, what, next, clips)) return found;
    return std::nullopt;
}

}  // namespace

std::optional<engine::Vec2> findOnScreen(const engine::Node& root, const std::string& what,
                                         bool (*clips)(const engine::Node&)) {
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        size_t slash = what.find('/', from);
        parts.push_back(what.substr(from, slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return Find(root, engine::Affine(), kWindow, parts, 0, clips);
}

}  // namespace host
