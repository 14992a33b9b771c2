// Pictures decoded on worker threads and put on the GPU while the game plays: by the cache's
// own upload thread where the GL context can share its textures, else in bands of rows
// between frames.
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

void TextureCache::setStreaming(bool on) {
    if (on == streaming_) return;
    if (!on) finishLoading();
    streaming_ = on;
}

// Gives the texture its size and leaves its pixels to a worker, or to awaitArrival while the file
// is on its way. False means the header could not be read; the texture then holds no GL pixels and
// nothing is pending.
bool TextureCache::startStreaming(Entry& entry) {
    stopStreaming(entry);  // a reload while one is under way starts afresh
    Texture2D& texture = *entry.texture;
    if (onItsWay(entry)) return awaitArrival(entry);
    int width = 0, height = 0;
    if (!readHeader(entry.path, width, height)) {
        texture.releaseGL();
        return false;
    }
    // A reload keeps the size it had; collectDecoded refuses pixels that do not match it.
    if (texture.width_ == 0) setPixelSize(texture, width, height, entry.scale);
    if (!loader_) {
        // Half the cores, from one to four workers: 6 cores give 3, and an unknown count, reported
        // as 0, gives 1.
        unsigned cores = std::thread::hardware_concurrency();
        loader_ = std::make_unique<ImageLoader>(std::clamp(cores / 2, 1u, 4u));
    }
    entry.job = loader_->submit(files_.assetPath(entry.path));
    // Results come back by job number, so this and entry.job must agree: collectDecoded checks
    // both before it takes a picture.
    jobs_[entry.job] = texture.file();
    addPending(entry);
    return true;
}

void TextureCache::stopStreaming(Entry& entry) {
    if (!entry.pending()) return;
    // An arriving picture has no job or decoded pixels yet, so only its key and its pending count
    // need undoing.
    if (entry.arriving) {
        entry.arriving = false;
        auto key = std::find(arriving_.begin(), arriving_.end(), entry.texture->file());
        if (key != arriving_.end()) arriving_.erase(key);
        dropPending(entry);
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
    dropPending(entry);
}

// Takes what the workers have finished, for upgrades as well as for ordinary pictures, since both
// share one loader. A good picture goes on to the upload thread, or waits in entry.decoded for
// uploadBand when there is no such thread.
void TextureCache::collectDecoded(Wait wait) {
    if (!loader_) return;
    for (ImageLoader::Result& result : loader_->takeFinished(wait)) {
        if (takeUpgradeDecoded(result)) continue;
        auto job = jobs_.find(result.job);
        if (job == jobs_.end()) continue;
        auto it = entries_.find(job->second);
        jobs_.erase(job);
        // The entry may have gone, or been started again under a newer job, while this one was
        // decoding; the old result is then dropped.
        if (it == entries_.end() || it->second.job != result.job) continue;
        Entry& entry = it->second;
        Texture2D& texture = *entry.texture;
        entry.job = 0;
        if (result.image &&
            (result.image->width() != texture.width_ || result.image->height() != texture.height_))
            result.error = "the pixels do not match the size in the header";
        if (!result.image || !result.error.empty()) {
            if (files_.firstProblemWith(entry.path))
                warn("texture '%s': %s", entry.path.c_str(), result.error.c_str());
            texture.releaseGL();
            dropPending(entry);
            continue;
        }
        auto image = std::make_unique<Image>(std::move(*result.image));
        if (TextureUploader* thread = uploader()) {
            // The same number now follows the picture through the upload thread, so the entry
            // stays pending without a gap and collectUploaded can find it.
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
    // Starting is tried once and a failure is remembered as null, so callers fall back to bands
    // without trying again for each picture. setUploadThread clears the flag.
    if (!uploaderTried_) {
        uploaderTried_ = true;
        uploader_ = TextureUploader::startSharingCurrent();
    }
    return uploader_.get();
}

void TextureCache::setUploadThread(bool on) {
    if (on == uploadThread_) return;
    // Work in hand is drained and blanks given up before the thread goes, as nothing could deliver
    // them afterwards.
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
    // The cache's own reference keeps the texture alive until collectUploaded or dropBlanks
    // releases it, even if the render target goes first.
    texture->retain();
    blanks_[job] = texture;
    ++pendingCount_;
    thread->submitBlank(job, texture->pixelsWide(), texture->pixelsHigh());
    return true;
}

// A blank that still comes back after this matches no job, and collectUploaded deletes its GL
// name.
void TextureCache::dropBlanks() {
    for (auto& [job, texture] : blanks_) {
        texture->release();
        --pendingCount_;
    }
    blanks_.clear();
}

// Hands finished GL names to their textures. Each name is either adopted or deleted here, because
// no other object owns it yet.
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
        // An unknown job and a removed entry both end as entries_.end(), so one test below covers
        // them.
        auto it = job == jobs_.end() ? entries_.end() : entries_.find(job->second);
        if (it == entries_.end() || it->second.job != done.job) {
            if (done.name) glDeleteTextures(1, &done.name);  // nobody wants it any more
            continue;
        }
        jobs_.erase(job);
        Entry& entry = it->second;
        entry.job = 0;
        entry.uploading = false;
        dropPending(entry);
        // A name of 0 means the upload failed; the texture then stays blank.
        if (done.name) {
            entry.texture->adoptGL(done.name);
        } else {
            if (files_.firstProblemWith(entry.path))
                warn("texture '%s': %s", entry.path.c_str(), done.error.c_str());
            entry.texture->releaseGL();
        }
    }
}

// Sends the next rows and moves rowsUploaded on, setting it to -1 on failure. A picture 1024 wide
// takes 4096 bytes a row, so a band is 256 rows, and 600 rows go up as 256, 256 and 88. Very wide
// pictures still get one row a band.
bool TextureCache::uploadNextBand(Texture2D& texture, const Image& image, int& rowsUploaded,
                                  bool whole) {
    // About a megabyte a band: small pictures go in one call, a page in a dozen.
    int band = whole ? image.height() : std::max(1, (1 << 20) / std::max(1, image.width() * 4));
    bool ok = true;
    if (rowsUploaded == 0 && image.height() <= band) {
        ok = texture.upload(image);
        rowsUploaded = image.height();
    } else {
        // The first band makes the storage without pixels, so that this and later bands have
        // somewhere to go.
        if (rowsUploaded == 0) ok = texture.upload(nullptr);
        int rows = std::min(band, image.height() - rowsUploaded);
        ok = ok && texture.uploadRows(image, rowsUploaded, rows);
        rowsUploaded += rows;
    }
    if (!ok) rowsUploaded = -1;
    return ok;
}

// True once the entry is done with, whether it went up or failed; false while rows remain. Either
// ending frees the decoded picture, which is what stops the callers' loops.
bool TextureCache::uploadBand(Entry& entry) {
    Texture2D& texture = *entry.texture;
    const Image& image = *entry.decoded;
    bool ok = uploadNextBand(texture, image, entry.rowsUploaded, wholeUploads_);
    if (ok && entry.rowsUploaded < image.height()) return false;
    if (!ok) texture.releaseGL();
    entry.decoded.reset();
    entry.rowsUploaded = 0;
    dropPending(entry);
    return true;
}

void TextureCache::uploadSome(double budgetMs) {
    if (pendingCount_ == 0 && unwaitedCount_ == 0) return;
    collectArrivals();
    collectDecoded(kNoWait);
    collectUploaded(kNoWait);
    // The clock starts after the collecting, so the budget covers only the bands sent below.
    auto start = std::chrono::steady_clock::now();
    bool sent = false;
    for (auto& [key, entry] : entries_) {
        while (entry.decoded) {
            std::chrono::duration<double, std::milli> spent =
                std::chrono::steady_clock::now() - start;
            // With a budget of 0 the first band still goes, and the second test returns. Progress
            // stays in the entry for the next call.
            if (sent && spent.count() >= budgetMs) return;
            uploadBand(entry);
            sent = true;
        }
    }
}

// Waits on the loader first and on the upload thread only when no decoding is outstanding. True
// means there was work to wait for, not that a picture came back within the limit.
bool TextureCache::awaitProgress(Wait limit) {
    collectArrivals();  // a file on its way comes between frames, never while waiting here
    // Drawing nothing meanwhile, this thread holds no upload up.
    struct Waiting {
        TextureUploader* uploader;
        explicit Waiting(TextureUploader* u) : uploader(u) {
            if (uploader) uploader->setRenderThreadWaiting(true);
        }
        // Runs on every return path, so the upload thread is never left believing that this one
        // still waits.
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

// Each round uploads what is decoded, collects finished uploads, then sleeps until more comes. It
// can end with pictures still pending when neither worker has anything outstanding, and it does
// not wait for those counted in unwaitedCount_.
void TextureCache::finishLoading() {
    while (pendingCount_ > 0) {
        for (auto& [key, entry] : entries_)
            while (entry.decoded) uploadBand(entry);
        collectUploaded(kNoWait);
        if (pendingCount_ == 0 || !awaitProgress(kUntilOne)) break;  // none left, or none to come
    }
}

}  // namespace engine
