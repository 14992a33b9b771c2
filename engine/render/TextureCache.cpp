#include "engine/render/TextureCache.h"

#include <cstdio>
#include <memory>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"

namespace engine {

TextureCache::TextureCache(const FileSystem& files) : files_(files) {}

TextureCache::~TextureCache() { removeAll(); }

bool TextureCache::readHeader(const std::string& file, int& width, int& height) const {
    std::string path = files_.assetPath(file);
    std::unique_ptr<FILE, int (*)(FILE*)> f(path.empty() ? nullptr : std::fopen(path.c_str(), "rb"),
                                            std::fclose);
    if (!f) {
        if (files_.firstProblemWith(file))
            log("texture '%s': no such image in '%s'", file.c_str(), files_.assetRoot().c_str());
        return false;
    }
    uint8_t header[33];
    size_t n = std::fread(header, 1, sizeof header, f.get());
    if (!Image::readPngSize(header, n, width, height)) {
        if (files_.firstProblemWith(file))
            log("texture '%s': not a readable PNG header", file.c_str());
        return false;
    }
    return true;
}

bool TextureCache::uploadFromFile(Texture2D& texture) const {
    auto bytes = files_.readAsset(texture.file());
    if (!bytes) {
        if (files_.firstProblemWith(texture.file()))
            log("texture '%s': no such image in '%s'", texture.file().c_str(),
                files_.assetRoot().c_str());
        return false;
    }
    std::string error;
    auto image = Image::decodePng(bytes->data(), bytes->size(), &error);
    if (!image) {
        if (files_.firstProblemWith(texture.file()))
            log("texture '%s': %s", texture.file().c_str(), error.c_str());
        return false;
    }
    if (texture.width_ == 0) {
        texture.width_ = image->width();
        texture.height_ = image->height();
        texture.contentSize_ = Size(float(image->width()), float(image->height()));
    }
    return texture.upload(*image);
}

bool TextureCache::load(Entry& entry) const {
    if (!graphicsEnabled_) return true;
    Texture2D& texture = *entry.texture;
    bool loaded = entry.embedded ? texture.upload(*entry.embedded) : uploadFromFile(texture);
    if (!loaded) texture.releaseGL();
    return loaded;
}

size_t TextureCache::bytes() const {
    size_t total = 0;
    for (const auto& [key, entry] : entries_)
        if (entry.texture->glName() != 0)
            total += size_t(entry.texture->pixelsWide()) * size_t(entry.texture->pixelsHigh()) * 4;
    return total;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (Texture2D* cached = find(file)) return cached;
    int width = 0, height = 0;
    if (!graphicsEnabled_ && !readHeader(file, width, height)) return nullptr;
    // With graphics on, the decoder finds the size; a broken file is never cached.
    Entry entry{new Texture2D(file, width, height), nullptr};
    if (!load(entry)) {
        entry.texture->release();
        return nullptr;
    }
    return entries_.emplace(file, std::move(entry)).first->second.texture;
}

Texture2D* TextureCache::addImage(const std::string& key, const Image& image) {
    if (Texture2D* cached = find(key)) return cached;
    if (image.empty()) {
        log("texture '%s': the embedded picture is empty", key.c_str());
        return nullptr;
    }
    Entry entry{new Texture2D(key, image.width(), image.height()), std::make_unique<Image>(image)};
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

void TextureCache::removeUnusedTextures() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture->refCount() == 1) {
            it->second.texture->release();
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAll() {
    // Textures still held elsewhere live on, without the cache.
    for (auto& [key, entry] : entries_) entry.texture->release();
    entries_.clear();
}

void TextureCache::setGraphicsEnabled(bool enabled) {
    if (enabled == graphicsEnabled_) return;
    graphicsEnabled_ = enabled;
    if (enabled) {
        reloadAllTextures();
    } else {
        for (auto& [key, entry] : entries_) entry.texture->releaseGL();
    }
}

void TextureCache::reloadAllTextures() {
    if (!graphicsEnabled_) return;
    for (auto& [key, entry] : entries_) load(entry);
}

}  // namespace engine
