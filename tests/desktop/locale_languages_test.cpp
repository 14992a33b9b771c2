// The languages a Linux desktop asks for, read from the environment as gettext reads it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "hosts/desktop/LocaleLanguages.h"

TEST(LocaleLanguages, LanguageListFirstThenTheLocaleVariables) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> wanted;
    };
    // In the first case the empty entry in "ar:fr::de" is dropped, and LC_ALL and LANG both follow
    // the list. C, C.UTF-8 and POSIX name no language and add nothing.
    const Case cases[] = {
        {{{"LANGUAGE", "ar:fr::de"}, {"LC_ALL", "es_ES.UTF-8"}, {"LANG", "hi_IN"}},
         {"ar", "fr", "de", "es_ES.UTF-8", "hi_IN"}},
        {{{"LC_MESSAGES", "bn_BD.UTF-8"}, {"LANG", "C.UTF-8"}}, {"bn_BD.UTF-8"}},
        {{{"LANG", "POSIX"}, {"LC_ALL", "C"}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Null means unset, as with getenv; the returned pointer stays valid because c.env
        // outlives the call.
        auto got = desktop::localeLanguages([&c](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(got, c.wanted);
    }
}
