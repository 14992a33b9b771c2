// XML through pugixml: the native builds' parser.
#include <pugixml.hpp>

#include "engine/particles/XmlTree.h"

namespace engine {

namespace {

// Recurses once per nesting level and appends to `to.children`, so `to` must start without
// children.
void copy(const pugi::xml_node& from, XmlElement& to) {
    to.name = from.name();
    to.text = from.child_value();
    for (pugi::xml_node child = from.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        // The new element's reference stays good during the call, because the recursion grows only
        // that element's own list.
        copy(child, to.children.emplace_back());
    }
}

}  // namespace

bool parseXml(std::span<const uint8_t> bytes, XmlElement& root, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size());
    if (!result) {
        error = std::string("bad XML: ") + result.description() + " at byte " +
                std::to_string(result.offset);
        return false;
    }
    // Drops children left from an earlier use of `root`.
    root = {};
    copy(doc.document_element(), root);
    return true;
}

}  // namespace engine
