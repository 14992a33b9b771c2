#pragma once

#include <set>
#include <string>
#include <unordered_map>

namespace engine {

class FileSystem;

// Pictures the asset build drew in variants ("variants.txt" in the asset root: a picture's
// name and the variants it has, tab-separated, a line): variant V of "NAME.png" is the file
// "NAME~V.png". With a variant chosen, a listed picture answers with that file; every other
// picture, and every picture without a variant chosen, with its own. A missing list means no
// variants; a broken line is said once and left out.
class PictureVariants {
public:
    void read(const FileSystem& files);
    bool wasRead() const { return read_; }

    // The file that answers for `picture` under `variant` ("" for none).
    std::string fileFor(const std::string& picture, const std::string& variant) const;
    bool has(const std::string& picture, const std::string& variant) const;

private:
    bool read_ = false;
    std::unordered_map<std::string, std::set<std::string>> variants_;
};

}  // namespace engine
