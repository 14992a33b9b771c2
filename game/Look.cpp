/*
 * Moves the girl's look between the globals, a Look value and its text. One table ties each name
 * to its global and range, and a row's position is also its index in Look::values, so capturing,
 * wearing, writing and reading all walk the same order. ReadLook changes no global; its caller
 * passes the result to WearLook to put it on.
 */
#include "game/Look.h"

#include <charconv>
#include <sstream>

#include "game/Girl.h"
#include "game/Globals.h"
#include "game/dressup/DressUpCatalog.h"
#include "game/makeup/MakeupCatalog.h"

namespace {

// Both limits are inclusive, and only ReadLook applies them.
struct LookGlobal {
    const char* name;
    int* global;
    int lowest, highest;
};

// The table must have exactly this many rows: one too many does not compile, and one too few
// leaves a row of null pointers that the loops would follow.
constexpr size_t kLookValues = std::tuple_size_v<decltype(Look::values)>;

// The values each category can take, from the strips that choose them. The lowest is 0 where
// the item can be taken off, and for top and bottom, which a full dress takes off.
const std::array<LookGlobal, kLookValues>& LookGlobals() {
    // The indexes below rely on the order of the catalogues, so reordering a catalogue gives rows
    // the wrong limits.
    const auto& m = kMakeupCategories;
    const auto& d = kDressUpCategories;
    static const std::array<LookGlobal, kLookValues> globals{{
        {"Hair", &Hair, 1, m[0].items},
        {"EyeBall", &EyeBall, 0, m[1].items},
        {"Blusher", &Blusher, 0, m[2].items},
        {"EyeBro", &EyeBro, 1, m[3].items},
        {"EyeShadow", &EyeShadow, 0, m[4].items},
        {"EyeLinar", &EyeLinar, 0, m[5].items},
        {"EyeLashe", &EyeLashe, 1, m[6].items},
        {"Earing", &Earing, 0, m[7].items},
        {"Lipstick", &Lipstick, 1, m[8].items + 1},  // the one past the colours: her own lips
        {"Dress_Top", &Dress_Top, 0, d[4].items},
        {"Full_Dress", &Full_Dress, 0, d[6].items},
        {"Dress_Botum", &Dress_Botum, 0, d[5].items},
        {"Necklass", &Necklass, 0, d[3].items},
        {"EyeMask", &EyeMask, 0, d[1].items},
        {"Stocking", &Stocking, 0, d[7].items},
        {"Shous", &Shous, 1, d[8].items},
        {"Girl", &Girl, 1, kGirls},
    }};
    return globals;
}

int IndexOf(const std::string& name) {
    const auto& globals = LookGlobals();
    for (size_t i = 0; i < globals.size(); ++i)
        if (name == globals[i].name) return static_cast<int>(i);
    return -1;
}

// The whole word must be a number: "8x" stops before the end, and a value too big for int reports
// an error. "-1" parses and is left to the caller's range check.
std::optional<int> Number(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [at, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || at != end || word.empty()) return std::nullopt;
    return value;
}

// She wears a full dress, or a top with a bottom, as the dress-up screen dresses her.
bool ClothesGoTogether(const Look& look) {
    const int top = look.values[IndexOf("Dress_Top")];
    const int dress = look.values[IndexOf("Full_Dress")];
    const int bottom = look.values[IndexOf("Dress_Botum")];
    // Dress 3 with top 0 and bottom 0 passes; dress 0 with top 2 and bottom 0 fails.
    return dress > 0 ? top == 0 && bottom == 0 : top > 0 && bottom > 0;
}

}  // namespace

Look CurrentLook() {
    Look look;
    const auto& globals = LookGlobals();
    for (size_t i = 0; i < globals.size(); ++i) look.values[i] = *globals[i].global;
    return look;
}

// Values go in unchecked, and ShowGirl runs once all of them, Girl included, are set.
void WearLook(const Look& look) {
    const auto& globals = LookGlobals();
    for (size_t i = 0; i < globals.size(); ++i) *globals[i].global = look.values[i];
    ShowGirl();
}

Look StartLook() {
    // The start values have one home, the reset the menu and the spa share.
    const Look now = CurrentLook();
    Girl = kDefaultGirl;
    ResetLookState();
    const Look start = CurrentLook();
    // The globals were only borrowed for the reset; without this the caller's current look would
    // be lost.
    WearLook(now);
    return start;
}

std::string LookText(const Look& look) {
    std::string text;
    const auto& globals = LookGlobals();
    for (size_t i = 0; i < globals.size(); ++i)
        text += std::string(globals[i].name) + " " + std::to_string(look.values[i]) + "\n";
    return text;
}

LookReading ReadLook(const std::string& text) {
    const auto& globals = LookGlobals();
    Look look;
    std::array<bool, kLookValues> seen{};
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string name, value, rest;
        // Extra spaces are skipped. An empty line leaves the name empty and is refused, while
        // "Hair" alone passes here and fails as a number.
        words >> name >> value >> rest;
        const std::string where = "line " + std::to_string(number);
        if (name.empty() || !rest.empty()) return {std::nullopt, where + " is not \"name value\""};
        const int i = IndexOf(name);
        if (i < 0) return {std::nullopt, where + " names no look value (" + name + ")"};
        if (seen[i]) return {std::nullopt, name + " is there twice"};
        // "Hair 0" is refused because its lowest is 1, but "Earing 0" is accepted.
        std::optional<int> n = Number(value);
        if (!n || *n < globals[i].lowest || *n > globals[i].highest)
            return {std::nullopt, name + " " + value + " is not one of " +
                                      std::to_string(globals[i].lowest) + " to " +
                                      std::to_string(globals[i].highest)};
        look.values[i] = *n;
        seen[i] = true;
    }
    // This has to come before the missing check, which would otherwise refuse a text without a
    // girl.
    const int girl = IndexOf("Girl");
    if (!seen[girl]) {
        look.values[girl] = kDefaultGirl;
        seen[girl] = true;
    }
    for (size_t i = 0; i < globals.size(); ++i)
        if (!seen[i]) return {std::nullopt, std::string(globals[i].name) + " is missing"};
    // Runs last because it needs all three clothing values to have been read.
    if (!ClothesGoTogether(look))
        return {std::nullopt, "her clothes are neither a dress nor a top with a bottom"};
    return {look, ""};
}
