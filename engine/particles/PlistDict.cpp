/*
 * Builds an element tree with parseXml, finds the top-level dict in it and reads that dict's
 * children two at a time, key then value, into the map that find() searches. The map is cleared
 * first and again on a bad pair, so a failed parse leaves no entries.
 */
#include "engine/particles/PlistDict.h"

#include "engine/particles/XmlTree.h"

namespace engine {

namespace {

PlistDict::Value toValue(const XmlElement& element) {
    PlistDict::Value v;
    const std::string& name = element.name;
    if (name == "real") {
        v.type = PlistDict::Type::Real;
    } else if (name == "integer") {
        v.type = PlistDict::Type::Integer;
    } else if (name == "string") {
        v.type = PlistDict::Type::String;
    } else if (name == "true" || name == "false") {
        v.type = PlistDict::Type::Bool;
        v.flag = name[0] == 't';
        return v;
    } else {
        // An array, a nested dict or another tag keeps its key but carries no text.
        return v;
    }
    v.text = element.text;
    return v;
}

}  // namespace

bool PlistDict::parse(std::span<const uint8_t> bytes, std::string& error) {
    values_.clear();
    XmlElement root;
    if (!parseXml(bytes, root, error)) return false;
    const XmlElement* dict = &root;
    // A bare dict as the root is accepted too; a childless plist becomes null, which the next test
    // catches.
    if (root.name == "plist") dict = root.children.empty() ? nullptr : &root.children.front();
    if (!dict || dict->name != "dict") {
        error = "no top-level dict";
        return false;
    }
    const std::vector<XmlElement>& items = dict->children;
    for (size_t i = 0; i < items.size(); i += 2) {
        const XmlElement& key = items[i];
        if (key.name != "key") {
            error = "expected <key>, found <" + key.name + ">";
            values_.clear();
            return false;
        }
        // The size test must come first, or a trailing key would read past the end. Two keys in a
        // row stop the parse here instead of pairing the first key with the second.
        if (i + 1 == items.size() || items[i + 1].name == "key") {
            error = "key '" + key.text + "' has no value";
            values_.clear();
            return false;
        }
        values_[key.text] = toValue(items[i + 1]);
    }
    return true;
}

const PlistDict::Value* PlistDict::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace engine
