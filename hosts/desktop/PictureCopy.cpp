/*
 * Copies a picture into a folder under a time-stamped name not yet used there. copyPicture reads
 * the source into memory once, then offers writeNew one name after another; a taken name is the
 * only error that leads to another try.
 */
#include "hosts/desktop/PictureCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/base/FileSystem.h"

namespace desktop {

namespace {

constexpr int kMostNumbers = 1000;

// Writes all of `bytes` into a file it creates, which must not exist yet; on failure the
// partial file is removed again. 0 when done, else the errno (EEXIST: the name is taken).
int writeNew(const std::string& path, const std::vector<uint8_t>& bytes) {
    // O_EXCL makes checking for the name and creating the file one step, so a file that appears in
    // between is not overwritten.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int error = 0;
    size_t done = 0;
    while (done < bytes.size() && error == 0) {
        // write() may take fewer bytes than asked, so the next round goes on from `done`. An
        // interrupted call leaves `error` at 0 and is tried again.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            error = errno;
        }
    }
    // Closing can report a late write error; an earlier error is kept as the cause.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(path.c_str());
    return error;
}

}  // namespace

std::string pictureFileName(const std::tm& local, int number) {
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    std::string name = std::string("Beauty Salon ") + stamp;
    if (number > 1) name += " (" + std::to_string(number) + ")";
    return name + ".png";
}

PictureCopy copyPicture(const std::string& source, const std::string& folder, std::time_t when) {
    auto bytes = engine::FileSystem::readFile(source);
    if (!bytes) return {{}, "the picture cannot be read", true};
    std::tm local{};
    localtime_r(&when, &local);
    for (int number = 1; number <= kMostNumbers; ++number) {
        std::string path = folder + "/" + pictureFileName(local, number);
        int error = writeNew(path, *bytes);
        if (error == 0) return {path, {}};
        if (error != EEXIST) return {{}, std::strerror(error)};
    }
    return {{}, "too many pictures of the same second"};
}

}  // namespace desktop
