// XML in the browser build, through the browser's own parser (DOMParser). The elements come
// back flattened in document order (the record format is in BrowserCodecs.js).

#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/particles/XmlTree.h"

extern "C" char* salon_parse_xml(const uint8_t* bytes, int size);

namespace engine {

bool parseXml(std::span<const uint8_t> bytes, XmlElement& root, std::string& error) {
    std::unique_ptr<char, void (*)(void*)> flat(salon_parse_xml(bytes.data(), int(bytes.size())),
                                                std::free);
    std::string_view rest(flat.get());
    if (rest.starts_with('!')) {
        error = "bad XML: " + std::string(rest.substr(1));
        return false;
    }
    root = {};
    std::vector<XmlElement*> open;  // the element of each depth on the way down
    while (!rest.empty()) {
        size_t end = rest.find('\x02');
        std::string_view record = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        size_t a = record.find('\x01'), b = record.find('\x01', a + 1);
        size_t depth = std::strtoul(std::string(record.substr(0, a)).c_str(), nullptr, 10);
        if (depth > open.size() || (depth == 0 && !open.empty())) break;  // cannot happen
        open.resize(depth);
        XmlElement& element = depth == 0 ? root : open.back()->children.emplace_back();
        element.name = record.substr(a + 1, b - a - 1);
        element.text = record.substr(b + 1);
        open.push_back(&element);
    }
    return true;
}

}  // namespace engine
