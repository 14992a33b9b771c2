#include "engine/render/TextureCache.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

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

void TextureCache::readAtlasIndex() {
    atlasRead_ = true;
    atlasRoot_ = files_.assetRoot();
    atlas_.clear();
    outlines_.clear();
    sizes_.clear();
    if (auto sizes = files_.readAsset("sizes.txt")) {
        std::istringstream in(std::string(sizes->begin(), sizes->end()));
        std::string line;
        while (std::getline(in, line)) {
            size_t tab = line.find('\t');
            int width = 0, height = 0;
            if (line.empty() || line[0] == '#' || tab == std::string::npos ||
                std::sscanf(line.c_str() + tab, "%d %d", &width, &height) != 2 || width <= 0 ||
                height <= 0)
                continue;  // a picture not listed waits for its file to be known
            sizes_[line.substr(0, tab)] = {width, height};
        }
    }
    if (auto outlines = files_.readAsset("outlines.txt"))
        outlines_ = ParseOutlines(
            std::string_view(reinterpret_cast<const char*>(outlines->data()), outlines->size()),
            "outlines.txt");
    auto bytes = files_.readAsset("atlases.txt");
    if (!bytes) return;  // no atlases: every image is a file of its own
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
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
        bool ok = fields.size() == 8 && std::sscanf(fields[2].c_str(), "%d", &f.pageWidth) == 1 &&
                  std::sscanf(fields[3].c_str(), "%d", &f.pageHeight) == 1 &&
                  std::sscanf(fields[4].c_str(), "%f", &x) == 1 &&
                  std::sscanf(fields[5].c_str(), "%f", &y) == 1 &&
                  std::sscanf(fields[6].c_str(), "%f", &w) == 1 &&
                  std::sscanf(fields[7].c_str(), "%f", &h) == 1 && w > 0 && h > 0 && x >= 0 &&
                  y >= 0 && x + w <= float(f.pageWidth) && y + h <= float(f.pageHeight);
        if (!ok) {
            log("atlases.txt: line %d is no frame; its image loads from its own file", number);
            continue;
        }
        f.page = fields[1];
        f.rect = Rect(x, y, w, h);
        atlas_[fields[0]] = std::move(f);
    }
}

void TextureCache::giveOutline(Texture2D& texture) {
    if (!atlasRead_ || atlasRoot_ != files_.assetRoot()) readAtlasIndex();
    auto it = outlines_.find(texture.file());
    if (it != outlines_.end()) texture.setOutline(it->second);
}

const TextureCache::Frame* TextureCache::frameOf(const std::string& file) {
    if (!atlasesEnabled_) return nullptr;
    if (!atlasRead_ || atlasRoot_ != files_.assetRoot()) readAtlasIndex();
    auto it = atlas_.find(file);
    return it == atlas_.end() ? nullptr : &it->second;
}

std::string TextureCache::atlasPageOf(const std::string& file) {
    const Frame* f = frameOf(file);
    return f ? f->page : std::string();
}

bool TextureCache::attachPage(Entry& entry) {
    const Frame& f = *entry.frame;
    Texture2D* page = addImage(f.page);
    if (!page) return false;  // the page's own line says why
    if (page->pixelsWide() != f.pageWidth || page->pixelsHigh() != f.pageHeight) {
        if (files_.firstProblemWith(entry.texture->file()))
            log("texture '%s': atlas page '%s' is %dx%d, the index says %dx%d",
                entry.texture->file().c_str(), f.page.c_str(), page->pixelsWide(),
                page->pixelsHigh(), f.pageWidth, f.pageHeight);
        return false;
    }
    entry.texture->setPage(page, f.rect);
    return true;
}

bool TextureCache::load(Entry& entry) {
    if (!graphicsEnabled_) return true;
    if (entry.frame) return attachPage(entry);
    if (streaming_ && !entry.embedded) return startStreaming(entry);
    Texture2D& texture = *entry.texture;
    bool loaded = entry.embedded ? texture.upload(*entry.embedded) : uploadFromFile(texture);
    if (!loaded) texture.releaseGL();
    return loaded;
}

size_t TextureCache::bytes() const {
    size_t total = 0;
    for (const auto& [key, entry] : entries_)
        if (entry.texture->glName() != 0 && !entry.texture->page())
            total += size_t(entry.texture->pixelsWide()) * size_t(entry.texture->pixelsHigh()) * 4;
    return total;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (Texture2D* cached = find(file)) return cached;
    if (const Frame* f = frameOf(file)) {
        Entry entry{new Texture2D(file, int(f->rect.size.width), int(f->rect.size.height)), nullptr,
                    std::make_unique<Frame>(*f)};
        giveOutline(*entry.texture);
        if (load(entry)) return entries_.emplace(file, std::move(entry)).first->second.texture;
        entry.texture->release();
        // A page that cannot be read (said once): the picture's own file still serves.
    }
    int width = 0, height = 0;
    if (!graphicsEnabled_ && !readHeader(file, width, height)) return nullptr;
    // With graphics on, the decoder finds the size; a broken file is never cached.
    Entry entry{new Texture2D(file, width, height), nullptr, nullptr};
    giveOutline(*entry.texture);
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
    Entry entry{new Texture2D(key, image.width(), image.height()), std::make_unique<Image>(image),
                nullptr};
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

void TextureCache::setStreaming(bool on) {
    if (on == streaming_) return;
    if (!on) finishLoading();
    streaming_ = on;
}

bool TextureCache::startStreaming(Entry& entry) {
    stopStreaming(entry);  // a reload while one is under way starts afresh
    Texture2D& texture = *entry.texture;
    if (files_.assetOnItsWay(texture.file())) return awaitArrival(entry);
    int width = 0, height = 0;
    if (!readHeader(texture.file(), width, height)) {
        texture.releaseGL();
        return false;
    }
    if (texture.width_ == 0) {
        texture.width_ = width;
        texture.height_ = height;
        texture.contentSize_ = Size(float(width), float(height));
    }
    if (!loader_) {
        unsigned cores = std::thread::hardware_concurrency();
        loader_ = std::make_unique<ImageLoader>(std::clamp(cores / 2, 1u, 4u));
    }
    entry.job = loader_->submit(files_.assetPath(texture.file()));
    jobs_[entry.job] = texture.file();
    ++pendingCount_;
    return true;
}

bool TextureCache::awaitArrival(Entry& entry) {
    Texture2D& texture = *entry.texture;
    if (texture.width_ == 0) {
        if (!atlasRead_ || atlasRoot_ != files_.assetRoot()) readAtlasIndex();
        auto size = sizes_.find(texture.file());
        if (size == sizes_.end()) {
            if (files_.firstProblemWith(texture.file()))
                log("texture '%s': on its way, but its size is not in sizes.txt",
                    texture.file().c_str());
            texture.releaseGL();
            return false;
        }
        texture.width_ = size->second.first;
        texture.height_ = size->second.second;
        texture.contentSize_ = Size(float(texture.width_), float(texture.height_));
    }
    entry.arriving = true;
    arriving_.push_back(texture.file());
    ++pendingCount_;
    return true;
}

void TextureCache::collectArrivals() {
    for (size_t i = 0; i < arriving_.size();) {
        auto it = entries_.find(arriving_[i]);
        if (it != entries_.end() && it->second.arriving && files_.assetOnItsWay(arriving_[i])) {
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

void TextureCache::stopStreaming(Entry& entry) {
    if (!entry.pending()) return;
    if (entry.arriving) {
        entry.arriving = false;
        auto key = std::find(arriving_.begin(), arriving_.end(), entry.texture->file());
        if (key != arriving_.end()) arriving_.erase(key);
        --pendingCount_;
        return;
    }
    if (entry.job) {
        // A texture the upload thread still makes is deleted when it comes back unclaimed.
        if (!entry.uploading) loader_->cancel(entry.job);
        jobs_.erase(entry.job);
        entry.job = 0;
        entry.uploading = false;
    }
    entry.decoded.reset();
    entry.rowsUploaded = 0;
    --pendingCount_;
}

void TextureCache::collectDecoded(Wait wait) {
    if (!loader_) return;
    for (ImageLoader::Result& result : loader_->takeFinished(wait)) {
        auto job = jobs_.find(result.job);
        if (job == jobs_.end()) continue;
        auto it = entries_.find(job->second);
        jobs_.erase(job);
        if (it == entries_.end() || it->second.job != result.job) continue;
        Entry& entry = it->second;
        Texture2D& texture = *entry.texture;
        entry.job = 0;
        if (result.image &&
            (result.image->width() != texture.width_ || result.image->height() != texture.height_))
            result.error = "the pixels do not match the size in the header";
        if (!result.image || !result.error.empty()) {
            if (files_.firstProblemWith(texture.file()))
                log("texture '%s': %s", texture.file().c_str(), result.error.c_str());
            texture.releaseGL();
            --pendingCount_;
            continue;
        }
        auto image = std::make_unique<Image>(std::move(*result.image));
        if (TextureUploader* thread = uploader()) {
            entry.job = result.job;
            entry.uploading = true;
            jobs_[result.job] = texture.file();
            thread->submit(result.job, std::move(image));
            continue;
        }
        entry.decoded = std::move(image);
        entry.rowsUploaded = 0;
    }
}

TextureUploader* TextureCache::uploader() {
    if (!uploadThread_) return nullptr;
    if (!uploaderTried_) {
        uploaderTried_ = true;
        uploader_ = TextureUploader::startSharingCurrent();
    }
    return uploader_.get();
}

void TextureCache::setUploadThread(bool on) {
    if (on == uploadThread_) return;
    finishLoading();
    dropBlanks();
    uploadThread_ = on;
    uploader_.reset();
    uploaderTried_ = false;
}

bool TextureCache::requestBlank(Texture2D* texture) {
    if (!streaming_ || !graphicsEnabled_ || !texture) return false;
    TextureUploader* thread = uploader();
    if (!thread) return false;
    // Numbers of their own, never those of the picture loader.
    uint64_t job = (uint64_t(1) << 63) | ++blankJobs_;
    texture->retain();
    blanks_[job] = texture;
    ++pendingCount_;
    thread->submitBlank(job, texture->pixelsWide(), texture->pixelsHigh());
    return true;
}

void TextureCache::dropBlanks() {
    for (auto& [job, texture] : blanks_) {
        texture->release();
        --pendingCount_;
    }
    blanks_.clear();
}

void TextureCache::collectUploaded(Wait wait) {
    if (!uploader_) return;
    for (TextureUploader::Done& done : uploader_->takeFinished(wait)) {
        if (auto blank = blanks_.find(done.job); blank != blanks_.end()) {
            Texture2D* texture = blank->second;
            blanks_.erase(blank);
            --pendingCount_;
            // Its target may have gone, or made the texture itself meanwhile.
            if (done.name && texture->refCount() > 1 && texture->glName() == 0)
                texture->adoptGL(done.name);
            else if (done.name)
                glDeleteTextures(1, &done.name);
            texture->release();
            continue;
        }
        auto job = jobs_.find(done.job);
        auto it = job == jobs_.end() ? entries_.end() : entries_.find(job->second);
        if (it == entries_.end() || it->second.job != done.job) {
            if (done.name) glDeleteTextures(1, &done.name);  // nobody wants it any more
            continue;
        }
        jobs_.erase(job);
        Entry& entry = it->second;
        entry.job = 0;
        entry.uploading = false;
        --pendingCount_;
        if (done.name) {
            entry.texture->adoptGL(done.name);
        } else {
            if (files_.firstProblemWith(entry.texture->file()))
                log("texture '%s': %s", entry.texture->file().c_str(), done.error.c_str());
            entry.texture->releaseGL();
        }
    }
}

bool TextureCache::uploadBand(Entry& entry) {
    Texture2D& texture = *entry.texture;
    const Image& image = *entry.decoded;
    // About a megabyte a band: small pictures go in one call, a page in a dozen.
    int band =
        wholeUploads_ ? image.height() : std::max(1, (1 << 20) / std::max(1, image.width() * 4));
    bool ok = true;
    if (entry.rowsUploaded == 0 && image.height() <= band) {
        ok = texture.upload(image);
        entry.rowsUploaded = image.height();
    } else {
        if (entry.rowsUploaded == 0) ok = texture.upload(nullptr);
        int rows = std::min(band, image.height() - entry.rowsUploaded);
        ok = ok && texture.uploadRows(image, entry.rowsUploaded, rows);
        entry.rowsUploaded += rows;
    }
    if (ok && entry.rowsUploaded < image.height()) return false;
    if (!ok) texture.releaseGL();
    entry.decoded.reset();
    entry.rowsUploaded = 0;
    --pendingCount_;
    return true;
}

void TextureCache::uploadSome(double budgetMs) {
    if (pendingCount_ == 0) return;
    collectArrivals();
    collectDecoded(kNoWait);
    collectUploaded(kNoWait);
    auto start = std::chrono::steady_clock::now();
    bool sent = false;
    for (auto& [key, entry] : entries_) {
        while (entry.decoded) {
            std::chrono::duration<double, std::milli> spent =
                std::chrono::steady_clock::now() - start;
            if (sent && spent.count() >= budgetMs) return;
            uploadBand(entry);
            sent = true;
        }
    }
}

bool TextureCache::awaitProgress(Wait limit) {
    collectArrivals();  // a file on its way comes between frames, never while waiting here
    // Drawing nothing meanwhile, this thread holds no upload up.
    struct Waiting {
        TextureUploader* uploader;
        explicit Waiting(TextureUploader* u) : uploader(u) {
            if (uploader) uploader->setRenderThreadWaiting(true);
        }
        ~Waiting() {
            if (uploader) uploader->setRenderThreadWaiting(false);
        }
    } waiting(uploader_.get());
    if (loader_ && loader_->outstanding() > 0) {
        collectDecoded(limit);
        return true;
    }
    if (uploader_ && uploader_->outstanding() > 0) {
        collectUploaded(limit);
        return true;
    }
    return false;
}

void TextureCache::frameSent() {
    if (uploader_) uploader_->frameSent();
}

void TextureCache::finishLoading() {
    while (pendingCount_ > 0) {
        for (auto& [key, entry] : entries_)
            while (entry.decoded) uploadBand(entry);
        collectUploaded(kNoWait);
        if (pendingCount_ == 0 || !awaitProgress(kUntilOne)) break;  // none left, or none to come
    }
}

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

void TextureCache::removeAll() {
    // Textures still held elsewhere live on, without the cache.
    for (auto& [key, entry] : entries_) {
        stopStreaming(entry);
        entry.texture->release();
    }
    entries_.clear();
    dropBlanks();
}

void TextureCache::setGraphicsEnabled(bool enabled) {
    if (enabled == graphicsEnabled_) return;
    graphicsEnabled_ = enabled;
    if (enabled) {
        reloadAllTextures();
    } else {
        for (auto& [key, entry] : entries_) {
            stopStreaming(entry);
            entry.texture->releaseGL();
        }
        dropBlanks();
        uploader_.reset();
        uploaderTried_ = false;
    }
}

void TextureCache::reloadAllTextures() {
    if (!graphicsEnabled_) return;
    // The upload thread shared the lost context; the next one shares the new.
    dropBlanks();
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
    for (const std::string& key : frames) load(entries_.at(key));
}

}  // namespace engine
