#pragma once

#include <array>
#include <optional>
#include <string>

// The girl's look as a value: the sixteen look globals, in the globals' order, and which girl
// wears it (Girl.h). Whatever keeps a look (her look across a restart, a photo's look) writes
// and reads it as the text below.
struct Look {
    std::array<int, 17> values{};
    bool operator==(const Look&) const = default;
};

// The look the globals hold now, and the globals made to hold a look (her pictures too).
Look CurrentLook();
void WearLook(const Look& look);
// The look of a fresh process.
Look StartLook();

// One "Name value" line per look global ("Hair 8"), in the globals' order.
std::string LookText(const Look& look);

// A look read from its text, or why the text is none: every global once by its name, each
// value within its category's items, clothes that go together, nothing else. A text without
// a girl (kept before there was a choice) is the default girl's.
struct LookReading {
    std::optional<Look> look;
    std::string why;
};
LookReading ReadLook(const std::string& text);
