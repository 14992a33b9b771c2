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
    if (askingUnwaited_) entry.waited = false;  // a reload keeps what it was
    arriving_.push_back(texture.file());
    addPending(entry);
    return true;
}

void TextureCache::collectArrivals() {
    for (size_t i = 0; i < arriving_.size();) {
        auto it = entries_.find(arriving_[i]);
        if (it != entries_.end() && it->second.arriving && onItsWay(it->second)) {
            ++i;
            continue;
        }
        arriving_.erase(arriving_.begin() + long(i));
        if (it == entries_.end() || !it->second.arriving) continue;
        Entry& entry = it->second;
        entry.arriving = false;
        dropPending(entry);
        // Here now, or never coming: then the header read says why, once.
        if (!startStreaming(entry)) entry.texture->releaseGL();
    }
}

void TextureCache::waitFor(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    Entry& entry = it->second;
    if (entry.frame) return waitFor(entry.frame->page);
    if (entry.waited || !entry.pending()) return;
    --unwaitedCount_;
    entry.waited = true;
    ++pendingCount_;
    if (entry.arriving) onItsWay(entry);  // wanted now
}

bool TextureCache::onItsWay(const Entry& entry) const {
    // Asking would put what nothing waits for before what a switch waits for.
    if (askingUnwaited_ || !entry.waited) return files_.assetStillComing(entry.path);
    return files_.assetOnItsWay(entry.path);
}

void TextureCache::addPending(const Entry& entry) {
    ++(entry.waited ? pendingCount_ : unwaitedCount_);
}

void TextureCache::dropPending(const Entry& entry) {
    --(entry.waited ? pendingCount_ : unwaitedCount_);
}

bool TextureCache::stillArriving(const Texture2D& texture) const {
    auto it = entries_.find(texture.file());
    if (it == entries_.end()) return false;
    const Entry* entry = &it->second;
    if (entry->frame) {
        auto page = entries_.find(entry->frame->page);
        if (page == entries_.end()) return false;
        entry = &page->second;
    }
    // One nothing waited for is blank until its pixels are up, not only until its file came.
    return entry->arriving || (!entry->waited && entry->pending());
}

Texture2D* TextureCache::addImageUnwaited(const std::string& file) {
    bool before = askingUnwaited_;
    askingUnwaited_ = true;
    Texture2D* texture = addImage(file);
    askingUnwaited_ = before;
    return texture;
}

}  // namespace engine
