#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"

namespace testing_support {

// A real fault of the writable folder, made and mended.
struct WriteFault {
    const char* name;
    std::function<void()> spoil, mend;
};

// The folder is not there, it is read-only (root writes there all the same: the case then
// shows a write that went through), or the storage runs out after `fullAfter` bytes of a file.
inline std::vector<WriteFault> WriteFaults(const std::string& dir, rlim_t fullAfter) {
    rlimit fileSize{};
    getrlimit(RLIMIT_FSIZE, &fileSize);
    auto& files = engine::Director::instance().files();
    return {
        {"a folder that is not there", [&files, dir] { files.setWritableDir(dir + "/not-there"); },
         [&files, dir] { files.setWritableDir(dir); }},
        {"a read-only folder",
         [dir] {
             std::filesystem::permissions(dir, std::filesystem::perms::all,
                                          std::filesystem::perm_options::remove);
         },
         [dir] {
             std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                          std::filesystem::perm_options::add);
         }},
        {"storage full in the middle of a file",
         [fileSize, fullAfter] {
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit tiny = fileSize;
             tiny.rlim_cur = fullAfter;
             setrlimit(RLIMIT_FSIZE, &tiny);
         },
         [fileSize] {
             setrlimit(RLIMIT_FSIZE, &fileSize);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
    };
}

}  // namespace testing_support
