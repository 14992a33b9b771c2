#pragma once

#include <string>
#include <unordered_map>
#include <utility>

#include "engine/base/Geometry.h"
#include "engine/render/TextureOutline.h"

namespace engine {

class FileSystem;

// What the asset build wrote beside a folder of pictures: where each picture sits on an
// atlas page ("atlases.txt"), the polygon around its visible pixels ("outlines.txt") and the
// size of pictures whose file may still be on its way ("sizes.txt"). A missing index file
// means none of that kind; a broken line is said once and left out.
class AtlasIndex {
public:
    struct Frame {
        std::string page;  // the page's asset name, the folder included
        int pageWidth = 0, pageHeight = 0;
        Rect rect;  // pixels of the page, rows top down
    };

    // Reads the index files in `folder` ("" for the asset root, else ending in '/').
    void read(const FileSystem& files, const std::string& folder);
    bool wasRead() const { return read_; }
    const std::string& folder() const { return folder_; }

    const Frame* frame(const std::string& name) const;
    const TextureOutline* outline(const std::string& name) const;
    // Width and height in pixels, or null when "sizes.txt" does not list the picture.
    const std::pair<int, int>* size(const std::string& name) const;

private:
    void readSizes(const FileSystem& files);
    void readFrames(const FileSystem& files);

    bool read_ = false;
    std::string folder_;
    std::unordered_map<std::string, Frame> frames_;
    std::unordered_map<std::string, TextureOutline> outlines_;
    std::unordered_map<std::string, std::pair<int, int>> sizes_;
};

}  // namespace engine
