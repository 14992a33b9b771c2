#include "engine/particles/PlistDict.h"

#include <cstring>
#include <pugixml.hpp>

namespace engine {

namespace {

PlistDict::Value toValue(const pugi::xml_node& node) {
    PlistDict::Value v;
    const char* name = node.name();
    if (std::strcmp(name, "real") == 0) {
        v.type = PlistDict::Type::Real;
    } else if (std::strcmp(name, "integer") == 0) {
        v.type = PlistDict::Type::Integer;
    } else if (std::strcmp(name, "string") == 0) {
        v.type = PlistDict::Type::String;
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        v.type = PlistDict::Type::Bool;
        v.flag = name[0] == 't';
        return v;
    } else {
        return v;
    }
    v.text = node.child_value();
    return v;
}

pugi::xml_node nextElement(pugi::xml_node node) {
    do node = node.next_sibling();
    while (node && node.type() != pugi::node_element);
    return node;
}

pugi::xml_node firstElement(const pugi::xml_node& parent) {
    pugi::xml_node node = parent.first_child();
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

}  // namespace

bool PlistDict::parse(std::span<const uint8_t> bytes, std::string& error) {
    values_.clear();
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size());
    if (!result) {
        error = std::string("bad XML: ") + result.description() + " at byte " +
                std::to_string(result.offset);
        return false;
    }
    pugi::xml_node root = doc.document_element();
    pugi::xml_node dict = std::strcmp(root.name(), "plist") == 0 ? firstElement(root) : root;
    if (std::strcmp(dict.name(), "dict") != 0) {
        error = "no top-level dict";
        return false;
    }
    for (pugi::xml_node key = firstElement(dict); key; key = nextElement(key)) {
        if (std::strcmp(key.name(), "key") != 0) {
            error = std::string("expected <key>, found <") + key.name() + ">";
            values_.clear();
            return false;
        }
        pugi::xml_node value = nextElement(key);
        if (!value || std::strcmp(value.name(), "key") == 0) {
            error = std::string("key '") + key.child_value() + "' has no value";
            values_.clear();
            return false;
        }
        values_[key.child_value()] = toValue(value);
        key = value;
    }
    return true;
}

const PlistDict::Value* PlistDict::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace engine
