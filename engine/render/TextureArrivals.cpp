// Pictures whose file is still on its way (a page downloading its assets): the texture has
// its size at once, from the index, and streams once the file is there.
#include <algorithm>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

bool TextureCache::awaitArrival(Entry& entry) {
    Texture2D& texture = *entry.texture;
    if (texture.width_ == 0) {
        // A picture of the larger set has its size in that set's index, anything else
        // (atlas pages of either set included) under its path in the root's.
        const std::pair<int, int>* size =
            entry.scale != 1 ? largerSet_.size(texture.file()) : rootIndex().size(entry.path);
        if (!size) {
            if (files_.firstProblemWith(entry.path))
                warn("texture '%s': on its way, but its size is not in sizes.txt",
                     entry.path.c_str());
            texture.releaseGL();
            return false;
        }
        setPixelSize(texture, size->first, size->second, entry.scale);
    }
    entry.arriving = true;
    arriving_.push_back(texture.file());
    ++pendingCount_;
    return true;
}

void TextureCache::collectArrivals() {
    for (size_t i = 0; i < arriving_.size();) {
        auto it = entries_.find(arriving_[i]);
        if (it != entries_.end() && it->second.arriving && files_.assetOnItsWay(it->second.path)) {
            ++i;
            continue;
        }
        arriving_.erase(arriving_.begin() + long(i));
        if (it == entries_.end() || !it->second.arriving) continue;
        Entry& entry = it->second;
        entry.arriving = false;
        --pendingCount_;
        // Here now, or never coming: then the header read says why, once.
        if (!startStreaming(entry)) entry.texture->releaseGL();
    }
}

}  // namespace engine
