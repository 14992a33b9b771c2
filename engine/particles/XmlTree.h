#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// An XML document's elements, read whole: each element's name, the text it starts with (its
// first run of character data) and its child elements. Comments, processing instructions and
// attributes are left out; a property list needs none of them.
struct XmlElement {
    std::string name;
    std::string text;
    std::vector<XmlElement> children;
};

// The document element, or false with the reason in `error` for a document that is not
// well-formed.
bool parseXml(std::span<const uint8_t> bytes, XmlElement& root, std::string& error);

}  // namespace engine
