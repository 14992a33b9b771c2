#pragma once

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace engine {

// A whole text field as a number, nothing before or after it. Not sscanf: the asset indexes
// are read at start, and a page's C library takes several times as long with it.
inline bool ReadInt(std::string_view field, int& out) {
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out);
    return error == std::errc() && end == field.data() + field.size();
}

// Plain decimals ("66.50", as the asset tools write them) are read here; anything else by
// strtof.
inline bool ReadFloat(std::string_view field, float& out) {
    size_t point = field.find('.');
    int whole = 0, fraction = 0;
    std::string_view after = point == std::string_view::npos ? "" : field.substr(point + 1);
    if (ReadInt(field.substr(0, point), whole) && after.size() <= 6 &&
        (after.empty() || (after[0] != '-' && after[0] != '+' && ReadInt(after, fraction)))) {
        double scale = 1;
        for (size_t i = 0; i < after.size(); ++i) scale *= 10;
        double magnitude = double(whole < 0 ? -whole : whole) + fraction / scale;
        out = float(field[0] == '-' ? -magnitude : magnitude);
        return true;
    }
    std::string copy(field);
    char* end = nullptr;
    out = std::strtof(copy.c_str(), &end);
    return !copy.empty() && end == copy.c_str() + copy.size();
}

}  // namespace engine
