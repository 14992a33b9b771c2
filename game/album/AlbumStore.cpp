/*
 * Keeps photos as numbered files plus an index that decides which of them count. Open reads the
 * index, drops numbers whose files are not all there, sweeps out every file no remaining entry
 * names and writes the index again if it changed. WriteEntry only puts a photo's files in place;
 * until the caller also calls WriteIndex with that number, the next Open treats them as leftovers
 * and deletes them. The store holds no list of its own, so the caller keeps the entries and their
 * order. Thumbnail is a separate helper that shrinks a picture in memory.
 */
#include "game/album/AlbumStore.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;
using engine::FileSystem;

namespace {

// The whole word must be a positive number: "12" gives 12, while "", "0", "-3", "12x" and "12\r"
// give none, as from_chars must stop exactly at the end.
std::optional<int> PhotoNumber(const std::string& word) {
    int n = 0;
    const char* end = word.data() + word.size();
    auto [at, error] = std::from_chars(word.data(), end, n);
    if (word.empty() || error != std::errc() || at != end || n <= 0) return std::nullopt;
    return n;
}

// The index's numbers, or none when a line is anything else or a number comes twice.
std::optional<std::vector<int>> ReadIndex(const std::string& text) {
    std::vector<int> numbers;
    std::set<int> seen;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        auto n = PhotoNumber(line);
        // insert reports false for a number already seen, so one repeated line makes the whole
        // index count as broken.
        if (!n || !seen.insert(*n).second) return std::nullopt;
        numbers.push_back(*n);
    }
    return numbers;
}

std::optional<std::string> WriteText(const std::string& path, const std::string& text) {
    return FileSystem::writeFileWhole(path, reinterpret_cast<const uint8_t*>(text.data()),
                                      text.size());
}

bool IsFile(const std::string& path) {
    std::error_code error;
    // An empty file counts as missing. When file_size fails it returns a huge value that passes
    // the size test, so the error has to be checked last.
    return fs::is_regular_file(path, error) && fs::file_size(path, error) > 0 && !error;
}

}  // namespace

std::string AlbumStore::PhotoName(int number) {
    return std::string(kFolder) + "/" + std::to_string(number) + ".png";
}
std::string AlbumStore::PhotoPath(int number) const { return dir_ + "/" + PhotoName(number); }
std::string AlbumStore::ThumbnailPath(int number) const {
    return dir_ + "/" + kFolder + "/" + std::to_string(number) + "-small.png";
}
std::string AlbumStore::LookPath(int number) const {
    return dir_ + "/" + kFolder + "/" + std::to_string(number) + ".txt";
}

// All three files must be there, but the two pictures are only checked for being non-empty files,
// not decoded, which keeps opening a full album cheap.
std::optional<Look> AlbumStore::ReadEntryLook(int number) const {
    if (!IsFile(PhotoPath(number)) || !IsFile(ThumbnailPath(number))) return std::nullopt;
    auto bytes = FileSystem::readFile(LookPath(number));
    if (!bytes) return std::nullopt;
    return ReadLook(std::string(bytes->begin(), bytes->end())).look;
}

std::vector<AlbumEntry> AlbumStore::Open() const {
    std::vector<AlbumEntry> entries;
    const std::string indexPath = dir_ + "/" + kIndex;
    auto bytes = FileSystem::readFile(indexPath);
    // An index that cannot be read leaves this unset, which is not the same as broken: nothing is
    // rebuilt, no entry is made, and the sweep below clears the folder.
    std::optional<std::vector<int>> numbers;
    bool rewrite = false;
    if (bytes) {
        numbers = ReadIndex(std::string(bytes->begin(), bytes->end()));
        if (!numbers) {
            // Lines we cannot read say nothing about her photos: keep every one that is whole.
            engine::log("album: %s is broken, made again from the photos in %s/", kIndex, kFolder);
            numbers.emplace();
            std::error_code error;
            for (const auto& file : fs::directory_iterator(dir_ + "/" + kFolder, error)) {
                const std::string name = file.path().filename().string();
                // The look file stands for the photo: "12.txt" gives 12. A bare ".txt" is too
                // short, and a name such as "a.txt" fails in PhotoNumber.
                if (name.size() > 4 && name.ends_with(".txt"))
                    if (auto n = PhotoNumber(name.substr(0, name.size() - 4)))
                        numbers->push_back(*n);
            }
            // A directory is listed in no particular order; rising numbers stand in for the
            // index's oldest-first order.
            std::sort(numbers->begin(), numbers->end());
            rewrite = true;
        }
    }
    int missing = 0;
    for (int n : numbers.value_or(std::vector<int>{})) {
        if (auto look = ReadEntryLook(n)) {
            entries.push_back({n, *look});
        } else {
            ++missing;
        }
    }
    if (missing > 0) {
        engine::log("album: %d photo%s named in %s had files missing or broken, left out", missing,
                    missing == 1 ? "" : "s", kIndex);
        rewrite = true;
    }

    // Files no photo names: a photo whose index never came, the halves of a broken write.
    std::set<std::string> named;
    // Only entries that passed the check are named, so the files left of an incomplete photo go in
    // the sweep too.
    for (const AlbumEntry& e : entries)
        for (const std::string& path :
             {PhotoPath(e.number), ThumbnailPath(e.number), LookPath(e.number)})
            named.insert(fs::path(path).filename().string());
    std::error_code error;
    int removed = 0;
    // With an error code given, a folder that does not exist yields an empty loop instead of an
    // exception.
    for (const auto& file : fs::directory_iterator(dir_ + "/" + kFolder, error)) {
        if (named.count(file.path().filename().string())) continue;
        std::error_code ignored;
        if (fs::remove_all(file.path(), ignored) > 0) ++removed;
    }
    if (removed > 0)
        engine::log("album: %d file%s no photo names removed", removed, removed == 1 ? "" : "s");
    if (rewrite) {
        // A failed write is only logged: the entries are still right for this run.
        if (auto why = WriteIndex(entries))
            engine::log("album: %s not written: %s", kIndex, why->c_str());
    }
    return entries;
}

// Each file is written only if the one before it succeeded. The look goes last, so a look file,
// which is what Open rebuilds a broken index from, is written only after both pictures. Any
// failure removes all files under this number, so it must not belong to a photo that is to be
// kept.
std::optional<std::string> AlbumStore::WriteEntry(int number, const std::vector<uint8_t>& photoPng,
                                                  const engine::Image& thumbnail,
                                                  const Look& look) const {
    std::error_code error;
    fs::create_directories(dir_ + "/" + kFolder, error);
    if (error) return "cannot make the folder: " + error.message();
    std::optional<std::string> why =
        FileSystem::writeFileWhole(PhotoPath(number), photoPng.data(), photoPng.size());
    if (!why && !thumbnail.savePng(ThumbnailPath(number))) why = "the thumbnail was not written";
    if (!why) why = WriteText(LookPath(number), LookText(look));
    if (why) RemoveFiles(number);
    return why;
}

std::optional<std::string> AlbumStore::WriteIndex(const std::vector<AlbumEntry>& entries) const {
    std::string text;
    for (const AlbumEntry& e : entries) text += std::to_string(e.number) + "\n";
    return WriteText(dir_ + "/" + kIndex, text);
}

// Files that are not there are no error, so this also cleans up after a write that stopped
// halfway.
void AlbumStore::RemoveFiles(int number) const {
    std::error_code ignored;
    for (const std::string& path : {PhotoPath(number), ThumbnailPath(number), LookPath(number)})
        fs::remove(path, ignored);
}

// Works on four bytes a pixel. Each target pixel averages its own block of the photo, and the
// blocks tile the photo without gaps or overlap when shrinking.
engine::Image Thumbnail(const engine::Image& photo, int width, int height) {
    engine::Image small(width, height);
    if (photo.empty() || width <= 0 || height <= 0) return small;
    const int pw = photo.width(), ph = photo.height();
    const uint8_t* src = photo.data();
    uint8_t* out = small.data();
    for (int y = 0; y < height; ++y) {
        // Ten rows made into four: target row 1 covers source rows 2 to 4, as 10 / 4 is 2 and 20 /
        // 4 is 5. The max keeps at least one row when the target is larger than the photo, so
        // count below is never zero.
        const int y0 = y * ph / height, y1 = std::max(y0 + 1, (y + 1) * ph / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * pw / width, x1 = std::max(x0 + 1, (x + 1) * pw / width);
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* row = src + (size_t(sy) * pw + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, row += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
            }
            const uint32_t count = uint32_t((y1 - y0) * (x1 - x0));
            // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives (7 + 2) / 4
            // = 2, where plain division would give 1.
            for (int c = 0; c < 4; ++c)
                out[(size_t(y) * width + x) * 4 + c] = uint8_t((sum[c] + count / 2) / count);
        }
    }
    return small;
}
