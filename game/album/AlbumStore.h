#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "game/Look.h"

// Her album on disk, in the writable folder: the index "album.txt" (one photo number a line,
// oldest first) and, in "album/", three files a photo: "N.png" (the photo), "N-small.png" (its
// thumbnail) and "N.txt" (the look she wore, as Look.h writes it). A photo is in the album
// when the index names it; the index is written whole, after the photo's files, so a photo is
// whole or not there at all.
struct AlbumEntry {
    int number = 0;
    Look look;
};

class AlbumStore {
public:
    static constexpr int kLimit = 100;  // never more; a grown-up deletes some first
    static constexpr const char* kIndex = "album.txt";
    static constexpr const char* kFolder = "album";

    explicit AlbumStore(std::string writableDir) : dir_(std::move(writableDir)) {}

    // The photos the index names whose files are all there (a missing one is left out, with
    // one log line); a broken index is made again from the photos in the folder (one log
    // line). Files no photo names are removed, and a changed index is written again.
    std::vector<AlbumEntry> Open() const;

    // A photo's three files, or why not (then none of them is left).
    std::optional<std::string> WriteEntry(int number, const std::vector<uint8_t>& photoPng,
                                          const engine::Image& thumbnail, const Look& look) const;
    std::optional<std::string> WriteIndex(const std::vector<AlbumEntry>& entries) const;
    void RemoveFiles(int number) const;

    std::string PhotoPath(int number) const;
    std::string ThumbnailPath(int number) const;
    std::string LookPath(int number) const;
    // Names from the writable folder, as the game's write observer hears them.
    static std::string PhotoName(int number);

private:
    std::optional<Look> ReadEntryLook(int number) const;
    std::string dir_;
};

// The photo made small for the album's grid: each pixel the mean of those it covers.
engine::Image Thumbnail(const engine::Image& photo, int width, int height);
