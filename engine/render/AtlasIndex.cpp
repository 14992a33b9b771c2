/*
 * Loads the picture indexes of one asset folder into maps keyed by picture name and answers
 * lookups from them. read() empties the maps and refills them from the three text files, each of
 * which may be absent; frame(), outline() and size() then return a pointer into a map, or null for
 * an unlisted name. Such a pointer holds only until the next read().
 */
#include "engine/render/AtlasIndex.h"

#include <sstream>
#include <string_view>
#include <vector>

#include "engine/base/FieldNumbers.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"

namespace engine {

void AtlasIndex::read(const FileSystem& files, const std::string& folder) {
    read_ = true;
    // Set before the readers below run, since readSizes() and readFrames() build their paths from
    // it.
    folder_ = folder;
    frames_.clear();
    outlines_.clear();
    sizes_.clear();
    readSizes(files);
    std::string outlinesFile = folder + "outlines.txt";
    if (auto outlines = files.readAsset(outlinesFile))
        outlines_ = ParseOutlines(
            std::string_view(reinterpret_cast<const char*>(outlines->data()), outlines->size()),
            outlinesFile.c_str());
    readFrames(files);
}

void AtlasIndex::readSizes(const FileSystem& files) {
    auto sizes = files.readAsset(folder_ + "sizes.txt");
    if (!sizes) return;
    std::istringstream in(std::string(sizes->begin(), sizes->end()));
    std::string line;
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        // For "hero.png", a tab and "64 32", this leaves "64 32"; the blank at 2 splits it into
        // width 64 and height 32.
        std::string_view size = std::string_view(line).substr(tab + 1);
        size_t blank = size.find_first_of(" \t");
        int width = 0, height = 0;
        if (blank == std::string_view::npos || !ReadInt(size.substr(0, blank), width) ||
            !ReadInt(size.substr(blank + 1), height) || width <= 0 || height <= 0)
            continue;  // a picture not listed waits for its file to be known
        sizes_[line.substr(0, tab)] = {width, height};
    }
}

void AtlasIndex::readFrames(const FileSystem& files) {
    std::string indexFile = folder_ + "atlases.txt";
    auto bytes = files.readAsset(indexFile);
    if (!bytes) return;  // no atlases: every image is a file of its own
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    // Counts comments and empty lines too, so the warning gives the line's real place in the file.
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        // name, page, page width, page height, x, y, width, height; the name may hold spaces.
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, '\t');) fields.push_back(field);
        Frame f;
        float x = 0, y = 0, w = 0, h = 0;
        // The field count is tested first, which makes the indexing after it valid. The frame must
        // lie within its page: on a page 256 wide, x 192 with width 64 just fits, while x 200
        // reaches 264 and is refused.
        bool ok = fields.size() == 8 && ReadInt(fields[2], f.pageWidth) &&
                  ReadInt(fields[3], f.pageHeight) && ReadFloat(fields[4], x) &&
                  ReadFloat(fields[5], y) && ReadFloat(fields[6], w) && ReadFloat(fields[7], h) &&
                  w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= float(f.pageWidth) &&
                  y + h <= float(f.pageHeight);
        if (!ok) {
            warn("%s: line %d is no frame; its image loads from its own file", indexFile.c_str(),
                 number);
            continue;
        }
        // The page gets the folder prefix, but the map key stays the name as written in the index.
        f.page = folder_ + fields[1];
        f.rect = Rect(x, y, w, h);
        // A name listed twice keeps its last valid frame.
        frames_[fields[0]] = std::move(f);
    }
}

const AtlasIndex::Frame* AtlasIndex::frame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : &it->second;
}

const TextureOutline* AtlasIndex::outline(const std::string& name) const {
    auto it = outlines_.find(name);
    return it == outlines_.end() ? nullptr : &it->second;
}

const std::pair<int, int>* AtlasIndex::size(const std::string& name) const {
    auto it = sizes_.find(name);
    return it == sizes_.end() ? nullptr : &it->second;
}

}  // namespace engine
