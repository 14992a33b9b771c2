/*
 * Writes single strings and numbers as JSON text, leaving braces and commas to the caller.
 */
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace host {

// Just enough JSON writing for traces and dumps.
inline std::string jsonString(const std::string& s) {
    std::string out = "\"";
    // Unsigned, or the bytes of UTF-8 text above 0x7f could be negative and pass for control
    // characters below.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

inline std::string jsonNumber(double v) {
    // JSON has no infinity or NaN.
    if (!std::isfinite(v)) return "null";
    char buf[32];
    // Six significant digits are kept: 1234567 becomes 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

}  // namespace host
