#pragma once

#include <ctime>
#include <string>

namespace desktop {

struct PictureCopy {
    std::string path;         // the copy, when there is one
    std::string error;        // why there is none, in a few words
    bool unreadable = false;  // the picture to copy was not there to read
    bool ok() const { return !path.empty(); }
};

// "Beauty Salon 2026-12-25 10-15-42.png", and " (2)", " (3)", ... before the extension for
// `number` 2 and up. No colons: they trouble other file systems and file managers.
std::string pictureFileName(const std::tm& local, int number);

// Copies `source` into `folder` under pictureFileName() of `when` (local time), taking the
// next number while a name is taken: an earlier picture is never replaced. On failure
// nothing is left of the copy and `source` is untouched.
PictureCopy copyPicture(const std::string& source, const std::string& folder, std::time_t when);

}  // namespace desktop
