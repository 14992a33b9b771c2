#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The top-level <dict> of an XML property list, flattened to key -> scalar value. Nested
// containers are kept as `Other` so that a reader can tell an unknown key from a wrong type.
class PlistDict {
public:
    enum class Type { Real, Integer, String, Bool, Other };
    struct Value {
        Type type = Type::Other;
        std::string text;   // element text for real, integer and string
        bool flag = false;  // for <true/> and <false/>
    };

    // On failure returns false and says why in `error`; the dict is then empty.
    bool parse(std::span<const uint8_t> bytes, std::string& error);

    // Null when the key is absent. A key given twice keeps its last value.
    const Value* find(std::string_view key) const;
    size_t size() const { return values_.size(); }

private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
