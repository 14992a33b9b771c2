#pragma once

#include <functional>
#include <string>
#include <vector>

namespace desktop {

// The languages a Linux program is asked for, most wanted first, as gettext reads them:
// LANGUAGE's list (colon-separated), then LC_ALL, LC_MESSAGES and LANG. "C" and "POSIX" say
// nothing. `getenv` is the environment (tests hand their own).
std::vector<std::string> localeLanguages(const std::function<const char*(const char*)>& getenv);

}  // namespace desktop
