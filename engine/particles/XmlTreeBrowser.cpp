// XML in the browser build, through the browser's own parser (DOMParser). The elements come
// back flattened in document order, a record each: depth, name and text split by U+0001,
// records ended by U+0002 (neither may stand in an XML 1.0 document). A leading '!' means
// the document was refused, and the rest is the browser's reason.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/particles/XmlTree.h"

EM_JS(char*, salon_parse_xml, (const uint8_t* bytes, int size), {
    let out;
    try {
        const text = new TextDecoder().decode(HEAPU8.subarray(bytes, bytes + size));
        const doc = new DOMParser().parseFromString(text, 'application/xml');
        const refused = doc.getElementsByTagName('parsererror');
        if (refused.length > 0 || !doc.documentElement) {
            const why = refused.length > 0 ? refused[0].textContent : 'no document element';
            out = '!' + why.replace(/\s + / g, ' ').trim();
        } else {
            const records = [];
            const visit = (element, depth) = > {
                let first = '';
                for (let n = element.firstChild; n; n = n.nextSibling) {
                    const isText =
                        n.nodeType == = Node.TEXT_NODE || n.nodeType == = Node.CDATA_SECTION_NODE;
                    // Whitespace between elements is no text, as the native parser sees it.
                    if (isText && n.nodeValue.trim() != = '') {
                        first = n.nodeValue;
                        break;
                    }
                }
                records.push(depth + '\u0001' + element.nodeName + '\u0001' + first + '\u0002');
                for (let c = element.firstElementChild; c; c = c.nextElementSibling)
                    visit(c, depth + 1);
            };
            visit(doc.documentElement, 0);
            out = records.join('');
        }
    } catch (e) {
        out = '!' + e;
    }
    return stringToNewUTF8(out);
});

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
