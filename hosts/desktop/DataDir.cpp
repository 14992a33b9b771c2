/*
 * Finds the folder the game keeps its files in and creates it. dataDirFor decides from its two
 * arguments alone, without touching the environment or the disk; makeDataDir feeds it the real
 * environment and then makes the folder.
 */
#include "hosts/desktop/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace desktop {

namespace {
constexpr const char* kFolder = "beauty-salon";

bool absolute(const char* path) { return path && path[0] == '/'; }
}  // namespace

std::optional<std::string> dataDirFor(const char* xdgDataHome, const char* home) {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and to be ignored.
    if (absolute(xdgDataHome)) return std::string(xdgDataHome) + "/" + kFolder;
    // A home of "/home/ann" gives "/home/ann/.local/share/beauty-salon".
    if (absolute(home)) return std::string(home) + "/.local/share/" + kFolder;
    return std::nullopt;
}

std::optional<std::string> makeDataDir(std::string* error) {
    const char* home = std::getenv("HOME");
    if (!absolute(home)) {
        // HOME may be unset or relative, so the user database is asked instead. The entry lies in
        // storage that a later getpwuid call may overwrite; dataDirFor copies it into a string at
        // once.
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    auto dir = dataDirFor(std::getenv("XDG_DATA_HOME"), home);
    if (!dir) {
        if (error) *error = "no home folder to keep the game's files in (pass --writable DIR)";
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(*dir, ec);
    if (ec || !std::filesystem::is_directory(*dir)) {
        if (error) *error = "cannot create '" + *dir + "': " + ec.message();
        return std::nullopt;
    }
    return dir;
}

}  // namespace desktop
