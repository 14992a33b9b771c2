#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The language of the game's words, chosen among the ten it has lettering for. The device's
// own preference comes first (the host reads it: the page's navigator.languages, Linux's
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG), then a grown-up's choice kept in "language.txt"
// of the writable folder, and a language forced by the host (?lang=, --lang) over both.

struct GameLanguage {
    const char* tag;  // BCP 47, as the lettering folders are named
    bool rightToLeft;
};

// The ten, English first; the pseudo-language for the tests is only ever forced.
const std::vector<GameLanguage>& GameLanguages();
constexpr std::string_view kPseudoLanguage = "en-XA";

// The known tag a locale or language tag stands for ("ar_EG.UTF-8", "pt-BR", "zh-CN",
// "zh-Hans-SG"), or nothing: Traditional Chinese and unknown languages have no match.
std::optional<std::string> MatchLanguage(std::string_view wanted, bool allowPseudo = false);
// The first of the device's languages the game has, else English.
std::string DeviceLanguage(const std::vector<std::string>& preferred);

// What the host tells the game before it starts. `forced` is validated like the rest: an
// unknown one is refused with one log line and the device's language goes on.
void SetHostLanguages(std::vector<std::string> preferred, std::string forced);

// Reads the kept choice and settles the language (at start).
void LoadLanguage();
// A grown-up's choice: kept, and the words follow from the next screen on. Empty: the
// device's language again.
void ChooseLanguage(const std::string& tag);
// The kept choice ("" while the device decides).
const std::string& ChosenLanguage();

const std::string& CurrentLanguage();
bool CurrentLanguageIsRightToLeft();
// A lettered picture in the current language (the English signs are in the pack itself).
std::string Lettered(const std::string& picture);
std::string LanguageName(const std::string& tag);  // "Corner_Lang_ar.png"

// Back to the start values (tests start many games in one process).
void ResetLanguage();
