#pragma once

#include <optional>
#include <string>

namespace desktop {

// The game's data folder by the XDG rules: $XDG_DATA_HOME/beauty-salon when that is an
// absolute path, else $HOME/.local/share/beauty-salon. Nothing when neither is usable.
std::optional<std::string> dataDirFor(const char* xdgDataHome, const char* home);

// The same for this process's environment, created if missing; on failure `error` says why.
std::optional<std::string> makeDataDir(std::string* error);

}  // namespace desktop
