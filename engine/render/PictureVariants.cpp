/*
 * Parses the variant list into a map from picture name to its set of variants, then answers file
 * names by lookup alone, without touching the disk. Until the list is read, each picture answers
 * with its own name. Reading again replaces the whole map.
 */
#include "engine/render/PictureVariants.h"

#include <sstream>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr const char* kList = "variants.txt";
constexpr const char* kPng = ".png";

bool IsPng(const std::string& name) {
    // More than four characters, so a bare ".png" does not count as a picture.
    return name.size() > 4 && name.compare(name.size() - 4, 4, kPng) == 0;
}
}  // namespace

void PictureVariants::read(const FileSystem& files) {
    read_ = true;
    variants_.clear();
    auto bytes = files.readAsset(kList);
    if (!bytes) return;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    bool said = false;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string picture, variant;
        std::getline(row, picture, '\t');
        std::set<std::string> found;
        while (std::getline(row, variant, '\t'))
            if (!variant.empty() && variant.find_first_of("/~") == std::string::npos)
                found.insert(variant);
        if (!IsPng(picture) || found.empty()) {
            if (!said) warn("%s: line %d is no picture with its variants; left out", kList, number);
            said = true;
            continue;
        }
        // A later line for the same picture replaces the earlier set instead of adding to it.
        variants_[picture] = std::move(found);
    }
}

bool PictureVariants::has(const std::string& picture, const std::string& variant) const {
    auto it = variants_.find(picture);
    return it != variants_.end() && it->second.count(variant) > 0;
}

std::string PictureVariants::fileFor(const std::string& picture, const std::string& variant) const {
    if (variant.empty() || !has(picture, variant)) return picture;
    // "hero.png" with "dark" gives "hero~dark.png". Cutting four characters is sound because
    // read() stores only names that pass IsPng().
    return picture.substr(0, picture.size() - 4) + "~" + variant + kPng;
}

}  // namespace engine
