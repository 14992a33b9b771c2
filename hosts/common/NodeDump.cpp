/*
 * Builds JSON text for a node tree and finds the class name to report for a scene. dumpNodeTree
 * works out the transform above the root, then dump appends to one shared string depth first,
 * passing each node's world transform down to its children. Nothing is written to a file here;
 * callers get the finished string.
 */
#include "hosts/common/NodeDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/Node.h"
#include "hosts/common/Json.h"

namespace host {

namespace {

std::string pair(float a, float b) { return "[" + jsonNumber(a) + "," + jsonNumber(b) + "]"; }

void dump(const engine::Node& node, const engine::Affine& parentToWorld, std::string& out) {
    // The children need this node's full transform, while its own box is computed from the
    // parent's, so the two must not be swapped.
    engine::Affine world = parentToWorld * node.nodeToParentTransform();
    engine::Size size = node.contentSize();
    engine::Rect box = node.boxInWorld(parentToWorld);
    std::string image = node.imageFile();
    out += "{\"name\":" + jsonString(node.name());
    out += ",\"kind\":" + jsonString(node.kind());
    out += ",\"image\":" + (image.empty() ? std::string("null") : jsonString(image));
    out += ",\"position\":" + pair(node.position().x, node.position().y);
    out += ",\"anchor\":" + pair(node.anchorPoint().x, node.anchorPoint().y);
    out += ",\"size\":" + pair(size.width, size.height);
    out += ",\"scale\":" + pair(node.scaleX(), node.scaleY());
    out += ",\"rotation\":" + jsonNumber(node.rotation());
    out += ",\"opacity\":" + std::to_string(node.opacity());
    out += ",\"visible\":" + std::string(node.isVisible() ? "true" : "false");
    out += ",\"tag\":" + std::to_string(node.tag());
    out += ",\"z\":" + std::to_string(node.zOrder());
    out += ",\"actions\":" + std::to_string(node.numberOfRunningActions());
    out += ",\"box\":[" + jsonNumber(box.minX()) + "," + jsonNumber(box.minY()) + "," +
           jsonNumber(box.size.width) + "," + jsonNumber(box.size.height) + "]";
    out += ",\"children\":[";
    bool first = true;
    for (const engine::Node* child : node.children()) {
        if (!first) out += ",";
        first = false;
        dump(*child, world, out);
    }
    out += "]}";
}

}  // namespace

std::string dumpNodeTree(const engine::Node& root) {
    std::string out;
    engine::Affine parent;
    // With the parent's transform, a subtree dumped on its own reports its boxes in the same space
    // as a dump from the top.
    if (root.parent()) parent = root.parent()->nodeToWorldTransform();
    dump(root, parent, out);
    return out + "\n";
}

std::string screenClassName(const engine::Node& scene) {
    // A scene without children is reported under its own class.
    const engine::Node* screen = scene.children().empty() ? &scene : scene.children().front();
    int status = 0;
    // __cxa_demangle returns malloc memory, hence std::free as deleter; on failure the raw typeid
    // name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*screen).name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : typeid(*screen).name();
    // Keeps what follows the last "::", so "(anonymous namespace)::DemoLayer" becomes "DemoLayer".
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace host
