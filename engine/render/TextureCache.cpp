/*
 * Keeps shared textures by key and decides which file fills each one. addImage() swaps the asked
 * name for a variant's, looks in the cache, picks the larger or the first set through the indexes,
 * and makes an entry whose load() attaches an atlas page, starts a stream, or decodes and uploads
 * at once. Failures fall back from an atlas page to the picture's own file, from the larger set to
 * the first, and from a variant to the picture asked for. The cache holds one reference to each
 * texture, so a count of 1 marks it as unused.
 */
#include "engine/render/TextureCache.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr const char* kLargerSetFolder = "2x/";
}

TextureCache::TextureCache(const FileSystem& files) : files_(files) {}

TextureCache::~TextureCache() { removeAll(); }

// Any value other than 2 counts as 1.
void TextureCache::setAssetScale(int scale) { assetScale_ = scale == 2 ? 2 : 1; }

const AtlasIndex& TextureCache::rootIndex() {
    // A changed asset root makes all the indexes stale, so the variants are read again with the
    // root's index and the larger set's is emptied.
    if (!index_.wasRead() || indexRoot_ != files_.assetRoot()) {
        indexRoot_ = files_.assetRoot();
        index_.read(files_, "");
        variants_.read(files_);
        largerSet_ = AtlasIndex();
    }
    return index_;
}

const AtlasIndex& TextureCache::largerSetIndex() {
    // A page may still be bringing the set's index: pictures asked for meanwhile are the
    // first set's, and the index is read again once it is here.
    auto coming = [this] {
        return files_.assetStillComing(std::string(kLargerSetFolder) + "sizes.txt") ||
               files_.assetStillComing(std::string(kLargerSetFolder) + "atlases.txt") ||
               files_.assetStillComing(std::string(kLargerSetFolder) + "outlines.txt");
    };
    if (!largerSet_.wasRead() || (largerSetComing_ && !coming())) {
        // Asked before the read: a file that lands in between then costs one more read later,
        // where asking afterwards would keep an index that lacks it.
        largerSetComing_ = coming();
        largerSet_.read(files_, kLargerSetFolder);
    }
    return largerSet_;
}

void TextureCache::readIndexes(int scale) {
    rootIndex();
    if (scale == 2) largerSetIndex();
}

// Only the path gains the folder: at asset scale 2, "a.png" listed in the larger set is read from
// "2x/a.png", while its cache key stays "a.png". The returned index pointer refers to a member of
// the cache.
TextureCache::Source TextureCache::sourceOf(const std::string& file) {
    const AtlasIndex& root = rootIndex();
    // The set's "sizes.txt" says which pictures it has.
    if (assetScale_ == 2 && largerSetIndex().size(file))
        return {kLargerSetFolder + file, 2.0f, &largerSet_};
    return {file, 1.0f, &root};
}

const TextureCache::Frame* TextureCache::frameOf(const Source& source,
                                                 const std::string& file) const {
    return atlasesEnabled_ ? source.index->frame(file) : nullptr;
}

std::string TextureCache::answering(const std::string& file) {
    if (variant_.empty()) return file;
    rootIndex();
    return variants_.fileFor(file, variant_);
}

std::string TextureCache::atlasPageOf(const std::string& asked) {
    const std::string file = answering(asked);
    const Frame* f = frameOf(sourceOf(file), file);
    return f ? f->page : std::string();
}

// Divides by the set's scale so that both sets lay out alike: 128x64 pixels at scale 2 have a
// content size of 64x32.
void TextureCache::setPixelSize(Texture2D& texture, int width, int height, float scale) {
    texture.width_ = width;
    texture.height_ = height;
    texture.contentSize_ = Size(float(width) / scale, float(height) / scale);
}

bool TextureCache::readHeader(const std::string& path, int& width, int& height) const {
    std::string full = files_.assetPath(path);
    std::unique_ptr<FILE, int (*)(FILE*)> f(full.empty() ? nullptr : std::fopen(full.c_str(), "rb"),
                                            std::fclose);
    if (!f) {
        if (files_.firstProblemWith(path))
            warn("texture '%s': no such image in '%s'", path.c_str(), files_.assetRoot().c_str());
        return false;
    }
    uint8_t header[33];
    size_t n = std::fread(header, 1, sizeof header, f.get());
    if (!Image::readPngSize(header, n, width, height)) {
        if (files_.firstProblemWith(path))
            warn("texture '%s': not a readable PNG header", path.c_str());
        return false;
    }
    return true;
}

bool TextureCache::uploadFromFile(Entry& entry) const {
    Texture2D& texture = *entry.texture;
    auto bytes = files_.readAsset(entry.path);
    if (!bytes) {
        if (files_.firstProblemWith(entry.path))
            warn("texture '%s': no such image in '%s'", entry.path.c_str(),
                 files_.assetRoot().c_str());
        return false;
    }
    std::string error;
    auto image = Image::decodePng(bytes->data(), bytes->size(), &error);
    if (!image) {
        if (files_.firstProblemWith(entry.path))
            warn("texture '%s': %s", entry.path.c_str(), error.c_str());
        return false;
    }
    // Width 0 means the size is not known yet. On a reload the known size stays, and upload()
    // refuses a picture of any other size.
    if (texture.width_ == 0) setPixelSize(texture, image->width(), image->height(), entry.scale);
    return texture.upload(*image);
}

bool TextureCache::attachPage(Entry& entry) {
    const Frame& f = *entry.frame;
    Texture2D* page = addImage(f.page);
    if (!page) return false;  // the page's own line says why
    // The frame's rectangle is in pixels of the page the index describes; on a page of another
    // size it would cut out the wrong part.
    if (page->pixelsWide() != f.pageWidth || page->pixelsHigh() != f.pageHeight) {
        if (files_.firstProblemWith(entry.texture->file()))
            warn("texture '%s': atlas page '%s' is %dx%d, the index says %dx%d",
                 entry.texture->file().c_str(), f.page.c_str(), page->pixelsWide(),
                 page->pixelsHigh(), f.pageWidth, f.pageHeight);
        return false;
    }
    entry.texture->setPage(page, f.rect);
    return true;
}

// Used both for a new entry and to fill an existing one again. Without graphics the size alone is
// enough, so it succeeds at once. An embedded picture is never streamed, since the entry already
// holds its pixels.
bool TextureCache::load(Entry& entry) {
    if (!graphicsEnabled_) return true;
    if (entry.frame) return attachPage(entry);
    if (streaming_ && !entry.embedded) return startStreaming(entry);
    Texture2D& texture = *entry.texture;
    bool loaded = entry.embedded ? texture.upload(*entry.embedded) : uploadFromFile(entry);
    if (!loaded) texture.releaseGL();
    return loaded;
}

// Frames are skipped because their glName() is the page's, and the page is counted as an entry of
// its own. A 256x256 texture adds 262144 bytes.
size_t TextureCache::bytes() const {
    size_t total = 0;
    for (const auto& [key, entry] : entries_)
        if (entry.texture->glName() != 0 && !entry.texture->page())
            total += size_t(entry.texture->pixelsWide()) * size_t(entry.texture->pixelsHigh()) * 4;
    return total;
}

std::string TextureCache::fileOf(const Source& source, const std::string& picture) const {
    const Frame* f = frameOf(source, picture);
    return f ? f->page : source.path;
}

Texture2D* TextureCache::addImage(const std::string& asked) {
    // A variant's texture is cached under the variant's file name, not under the one asked for.
    const std::string file = answering(asked);
    if (file == asked) return addOwn(file);
    if (Texture2D* texture = addOwn(file)) return texture;
    // The variant's file cannot be read (said once): the picture's own serves.
    return addOwn(asked);
}

Texture2D* TextureCache::addOwn(const std::string& file) {
    if (Texture2D* cached = find(file)) {
        // A picture first asked for without waiting may still be pending; a normal request moves
        // it to the waited count.
        if (!askingUnwaited_) waitFor(file);
        return cached;
    }
    Source source = sourceOf(file);
    // The first set's picture is shown for now and its key is noted for the upgrade. Notes are
    // grouped by the larger set's file, so pictures on one atlas page share one. If the first set
    // fails, the larger one is loaded directly below.
    if (source.scale != 1 && startsFromFirstSet(file, source)) {
        if (Texture2D* texture = addFrom(file, firstSetSource(file))) {
            upgrades_[fileOf(source, file)].keys.push_back(file);
            return texture;
        }
    }
    if (Texture2D* texture = addFrom(file, source)) return texture;
    // A picture of the larger set that cannot be read (said once): the first set's serves.
    if (source.scale != 1) return addFrom(file, firstSetSource(file));
    return nullptr;
}

// The reference a new texture starts with becomes the cache's own. The entry joins the map only
// after load() succeeds; on failure, release() gives that reference back.
Texture2D* TextureCache::addFrom(const std::string& file, const Source& source) {
    auto made = [&](Texture2D* texture, std::unique_ptr<Frame> frame) {
        Entry entry{texture, nullptr, std::move(frame), source.path, source.scale};
        if (const TextureOutline* outline = source.index->outline(file))
            texture->setOutline(*outline);
        return entry;
    };
    if (const Frame* f = frameOf(source, file)) {
        auto* texture = new Texture2D(file, 0, 0);
        setPixelSize(*texture, int(f->rect.size.width), int(f->rect.size.height), source.scale);
        // The entry gets its own copy of the frame, because loading the page goes through
        // addImage(), which can read the indexes again.
        Entry entry = made(texture, std::make_unique<Frame>(*f));
        if (load(entry)) return entries_.emplace(file, std::move(entry)).first->second.texture;
        entry.texture->release();
        // A page that cannot be read (said once): the picture's own file still serves.
    }
    int width = 0, height = 0;
    if (!graphicsEnabled_ && !readHeader(source.path, width, height)) return nullptr;
    // With graphics on, the decoder finds the size; a broken file is never cached.
    auto* texture = new Texture2D(file, 0, 0);
    // With graphics on, width is still 0 here, and the texture keeps size 0 until loading finds
    // it.
    if (width) setPixelSize(*texture, width, height, source.scale);
    Entry entry = made(texture, nullptr);
    if (!load(entry)) {
        entry.texture->release();
        return nullptr;
    }
    return entries_.emplace(file, std::move(entry)).first->second.texture;
}

// A key already cached wins, even if `image` differs. The entry keeps a copy of the picture, so a
// reload can upload it again without a file.
Texture2D* TextureCache::addImage(const std::string& key, const Image& image) {
    if (Texture2D* cached = find(key)) return cached;
    if (image.empty()) {
        warn("texture '%s': the embedded picture is empty", key.c_str());
        return nullptr;
    }
    Entry entry{new Texture2D(key, image.width(), image.height()), std::make_unique<Image>(image),
                nullptr, key};
    if (!load(entry)) {
        entry.texture->release();
        return nullptr;
    }
    return entries_.emplace(key, std::move(entry)).first->second.texture;
}

Texture2D* TextureCache::find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.texture;
}

// A page with two frames has a count of 3. If it is visited before them, it survives that pass,
// drops to 1 as they go, and is removed in the next.
void TextureCache::removeUnusedTextures() {
    // A page is held by its frames until they go, so again until nothing more goes.
    for (bool removed = true; removed;) {
        removed = false;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.texture->refCount() == 1) {
                stopStreaming(it->second);
                it->second.texture->release();
                it = entries_.erase(it);
                removed = true;
            } else {
                ++it;
            }
        }
    }
}

// Looks at this one key only: when a frame goes, its page stays cached even if nothing else uses
// it.
void TextureCache::removeUnused(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.texture->refCount() != 1) return;
    stopStreaming(it->second);
    it->second.texture->release();
    entries_.erase(it);
}

void TextureCache::removeAll() {
    // Textures still held elsewhere live on, without the cache.
    for (auto& [key, entry] : entries_) {
        stopStreaming(entry);
        entry.texture->release();
    }
    entries_.clear();
    dropBlanks();
    dropUpgrades();
}

void TextureCache::setGraphicsEnabled(bool enabled) {
    if (enabled == graphicsEnabled_) return;
    // Set before reloading, because reloadAllTextures() and load() do nothing useful while it is
    // false.
    graphicsEnabled_ = enabled;
    if (enabled) {
        reloadAllTextures();
    } else {
        for (auto& [key, entry] : entries_) {
            stopStreaming(entry);
            // The entries and texture objects stay, so pointers held by nodes remain valid and
            // turning graphics on can fill them again.
            entry.texture->releaseGL();
        }
        dropBlanks();
        restartUpgrades();
        uploader_.reset();
        uploaderTried_ = false;
    }
}

void TextureCache::reloadAllTextures() {
    if (!graphicsEnabled_) return;
    // The upload thread shared the lost context; the next one shares the new.
    dropBlanks();
    restartUpgrades();
    uploader_.reset();
    uploaderTried_ = false;
    // Pages first; frames then find theirs (attaching one may add a page to the cache).
    std::vector<std::string> frames;
    for (auto& [key, entry] : entries_) {
        if (entry.frame)
            frames.push_back(key);
        else
            load(entry);
    }
    // A frame may still hold its page from before; setPage() copes with getting the same one
    // again.
    for (const std::string& key : frames) load(entries_.at(key));
}

}  // namespace engine
