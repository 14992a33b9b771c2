/*
 * Runs each candidate value through one filter and collects the survivors in order of preference.
 * Repeats are kept and encodings are not cut off, so de_DE.UTF-8 comes out whole.
 */
#include "hosts/desktop/LocaleLanguages.h"

#include <sstream>

namespace desktop {

std::vector<std::string> localeLanguages(const std::function<const char*(const char*)>& getenv) {
    std::vector<std::string> out;
    auto add = [&out](const std::string& value) {
        // C.UTF-8 is dropped too, by its prefix.
        if (value.empty() || value == "C" || value == "POSIX" || value.rfind("C.", 0) == 0) return;
        out.push_back(value);
    };
    if (const char* list = getenv("LANGUAGE")) {
        std::istringstream in(list);
        for (std::string item; std::getline(in, item, ':');) add(item);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = getenv(name)) add(value);
    return out;
}

}  // namespace desktop
