#pragma once

#include <string>

namespace desktop {

// The player's pictures folder: $XDG_PICTURES_DIR when it is an absolute path, else what
// `xdg-user-dir PICTURES` answers (an answer of the home folder itself means none is set up),
// else ~/Pictures. Empty when there is no home to fall back on. The folder may not exist.
std::string picturesFolderFor(const char* xdgPicturesDir, const std::string& xdgUserDirAnswer,
                              const char* home);

// The same for this process's environment.
std::string picturesFolder();

// What `xdg-user-dir PICTURES` prints, run without a shell; empty when it is missing, fails
// or takes too long.
std::string askXdgUserDir();

}  // namespace desktop
