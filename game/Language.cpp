/*
 * Settles which language the game's pictures are taken from and builds their paths. The host's
 * list, the forced language and the kept choice are stored in one shared state, and Settle picks
 * the current language from them, forced first, then chosen, then the device's. Names from outside
 * pass through MatchLanguage, so the state holds only known tags besides the raw device list. A
 * choice made while a language is forced is still kept, but does not show.
 */
#include "game/Language.h"

#include <algorithm>
#include <cctype>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

const char* const kFile = "language.txt";

struct State {
    std::vector<std::string> preferred;
    std::string forced, chosen, current = "en";
};

State& state() {
    static State s;
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}

// Has to run after a change to any of the three sources, since the rest of the game reads only
// `current`.
void Settle() {
    State& s = state();
    if (!s.forced.empty())
        s.current = s.forced;
    else if (!s.chosen.empty())
        s.current = s.chosen;
    else
        s.current = DeviceLanguage(s.preferred);
}

}  // namespace

const std::vector<GameLanguage>& GameLanguages() {
    static const std::vector<GameLanguage> all{
        {"en", false}, {"zh-Hans", false}, {"hi", false}, {"es", false}, {"ar", true},
        {"bn", false}, {"pt", false},      {"ur", true},  {"id", false}, {"fr", false}};
    return all;
}

// Only the primary part decides for most languages: "pt_BR.UTF-8" loses its codeset, becomes
// "pt-br" and matches on "pt".
std::optional<std::string> MatchLanguage(std::string_view wanted, bool allowPseudo) {
    // A locale: language[_territory][.codeset][@modifier]; a tag: language[-script][-region].
    std::string w = Lower(wanted.substr(0, wanted.find_first_of(".@")));
    if (w.empty() || w.size() > 35) return std::nullopt;
    if (allowPseudo && w == Lower(kPseudoLanguage)) return std::string(kPseudoLanguage);
    std::string primary = w.substr(0, w.find('-'));
    std::string rest = w.size() > primary.size() ? w.substr(primary.size() + 1) : "";
    // Chinese needs its own branch, as a bare "zh" never equals the listed tag "zh-Hans". The
    // Traditional mark must open the rest: "zh-Hant-HK" is refused, while "zh-Hans-TW" still gives
    // zh-Hans.
    if (primary == "zh") {
        // Simplified unless the script or the region says Traditional.
        for (const char* traditional : {"hant", "tw", "hk", "mo"})
            if (rest == traditional || rest.rfind(std::string(traditional) + "-", 0) == 0)
                return std::nullopt;
        return std::string("zh-Hans");
    }
    for (const GameLanguage& lang : GameLanguages())
        if (primary == lang.tag) return std::string(lang.tag);
    return std::nullopt;
}

std::string DeviceLanguage(const std::vector<std::string>& preferred) {
    for (const std::string& p : preferred)
        if (auto tag = MatchLanguage(p)) return *tag;
    return "en";
}

void SetHostLanguages(std::vector<std::string> preferred, std::string forced) {
    State& s = state();
    s.preferred = std::move(preferred);
    // Cleared first, so a refused value does not leave an earlier forced language in place.
    s.forced.clear();
    if (!forced.empty()) {
        if (auto tag = MatchLanguage(forced, true))
            s.forced = *tag;
        else
            engine::warn("language: '%s' is not one of the game's, the device's goes on",
                         forced.substr(0, 40).c_str());
    }
    Settle();
}

void LoadLanguage() {
    State& s = state();
    s.chosen.clear();
    const engine::FileSystem& files = engine::Director::instance().files();
    if (auto bytes = engine::FileSystem::readFile(files.writablePath(kFile))) {
        std::string text(bytes->begin(), bytes->end());
        std::string key = "language ";
        std::string value = text.rfind(key, 0) == 0 ? text.substr(key.size()) : "";
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
            value.pop_back();
        auto tag = MatchLanguage(value);
        // The value must be the exact tag that ChooseLanguage writes: "pt" passes, but "pt-BR"
        // counts as broken although it matches pt. "device" is valid without a tag and leaves the
        // choice empty.
        if (value != "device" && (!tag || *tag != value))
            engine::warn("language: %s is broken, the device's language goes on", kFile);
        else if (tag)
            s.chosen = *tag;
    }
    Settle();
    engine::log("language: %s", s.current.c_str());
}

void ChooseLanguage(const std::string& tag) {
    State& s = state();
    auto known = MatchLanguage(tag);
    if (!tag.empty() && (!known || *known != tag)) return;
    // Takes effect before the write, so after a failed write the choice still holds until the game
    // ends.
    s.chosen = tag;
    Settle();
    std::string text = "language " + (tag.empty() ? std::string("device") : tag) + "\n";
    const engine::FileSystem& files = engine::Director::instance().files();
    auto why = engine::FileSystem::writeFileWhole(
        files.writablePath(kFile), reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (why)
        engine::warn("language: %s not written: %s", kFile, why->c_str());
    else
        files.notifyWritten(kFile);
    engine::log("language: %s chosen", s.current.c_str());
}

// Both return references into the shared state, so a held one changes with the next choice; copy
// it to keep the old value.
const std::string& ChosenLanguage() { return state().chosen; }
const std::string& CurrentLanguage() { return state().current; }

bool CurrentLanguageIsRightToLeft() {
    for (const GameLanguage& lang : GameLanguages())
        if (state().current == lang.tag) return lang.rightToLeft;
    return false;
}

// Only the "Level_" signs in English keep their plain name: in French "Level_Spa.png" becomes
// "lang/fr/Level_Spa.png", and other English pictures come from "lang/en/".
std::string Lettered(const std::string& picture) {
    bool sign = picture.rfind("Level_", 0) == 0;
    if (sign && state().current == "en") return picture;
    return "lang/" + state().current + "/" + picture;
}

std::string LanguageName(const std::string& tag) {
    return "lang/names/Corner_Lang_" + tag + ".png";
}

// Drops the host's languages too, but leaves the kept file alone.
void ResetLanguage() { state() = State{}; }
