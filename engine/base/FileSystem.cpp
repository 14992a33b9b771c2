/*
 * Turns asset and save names into paths, and reads and writes whole files. Names pass isSafeName
 * before being joined to a directory, and a refused name becomes an empty path, which the asset
 * calls treat as absent. The static readFile and writeFileWhole take finished paths and check no
 * names, so callers build those first.
 */
#include "engine/base/FileSystem.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

FileSystem::FileSystem(std::string assetRoot, std::string writableDir)
    : assetRoot_(std::move(assetRoot)), writableDir_(std::move(writableDir)) {}

bool FileSystem::isSafeName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    // No parent steps: an asset name is a path below the root.
    size_t start = 0;
    // Checks one segment between slashes per round: "a/../b" gives "a", then "..", and is refused,
    // while "a..b" passes as a single segment. The <= lets a trailing slash yield one last empty
    // segment.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    // c_str() would end the path at an embedded NUL, so the file opened would differ from the name
    // checked.
    return name.find('\0') == std::string::npos;
}

static std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string FileSystem::assetPath(const std::string& name) const {
    return isSafeName(name) ? join(assetRoot_, name) : std::string();
}

std::string FileSystem::writablePath(const std::string& name) const {
    return isSafeName(name) ? join(writableDir_, name) : std::string();
}

bool FileSystem::assetExists(const std::string& name) const {
    std::string path = assetPath(name);
    struct stat st {};
    // A directory of that name does not count as an asset.
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<uint8_t>> FileSystem::readAsset(const std::string& name) const {
    std::string path = assetPath(name);
    if (path.empty()) return std::nullopt;
    return readFile(path);
}

std::optional<std::vector<uint8_t>> FileSystem::readFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> data;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        data.insert(data.end(), buffer, buffer + n);
    // fread returns 0 both at the end and on an error, so the stream must be asked before it is
    // closed. An empty file gives an empty vector, not nullopt.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return data;
}

std::optional<std::string> FileSystem::writeFileWhole(const std::string& path,
                                                      const FileWriter& writer) {
    std::string partial = path + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) return std::string(std::strerror(errno));
    std::optional<std::string> why = writer(file);
    if (!why && std::ferror(file)) why = "write error";  // a writer that missed a failed write
    // Closing flushes what stdio still buffers, so a full disk may show only here; it therefore
    // comes before the rename. The first reason found is kept.
    if (std::fclose(file) != 0 && !why) why = std::strerror(errno);
    if (!why && std::rename(partial.c_str(), path.c_str()) != 0) why = std::strerror(errno);
    if (why) std::remove(partial.c_str());
    return why;
}

std::optional<std::string> FileSystem::writeFileWhole(const std::string& path, const uint8_t* data,
                                                      size_t size) {
    return writeFileWhole(path, [&](FILE* file) -> std::optional<std::string> {
        if (std::fwrite(data, 1, size, file) != size) return std::string(std::strerror(errno));
        return std::nullopt;
    });
}

}  // namespace engine
