// Pictures of the larger set that come after their screen started (a page still downloading
// them): the first set's picture draws meanwhile, and the larger one takes its place on the
// same texture once it is here, so sprites keep theirs and nothing moves.
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

// True only when the larger file is still coming and the first set can stand in for it. Without
// graphics or streaming there is nothing to swap later, so the answer is false.
bool TextureCache::startsFromFirstSet(const std::string& file, const Source& larger) {
    if (!graphicsEnabled_ || !streaming_ || !files_.assetStillComing(fileOf(larger, file)))
        return false;
    // Here, or coming first (smaller, so sooner): the page fetches only the first screens'.
    std::string first = fileOf(firstSetSource(file), file);
    return files_.assetStillComing(first) || files_.assetExists(first);
}

// Moves each upgrade as far as it can go: file here, decoding, bands into a staging texture, then
// the swap in finishUpgrade. It does nothing while pendingCount_ is above zero, so pictures a
// switch waits for come first.
void TextureCache::upgradeSome(double budgetMs) {
    if (upgrades_.empty() || pendingCount_ > 0 || !graphicsEnabled_) return;
    if (loader_) collectDecoded(kNoWait);
    auto start = std::chrono::steady_clock::now();
    bool sent = false;
    for (auto it = upgrades_.begin(); it != upgrades_.end();) {
        const std::string& file = it->first;
        Upgrade& upgrade = it->second;
        // Once the cache holds none of the waiting pictures the larger file has no use, so its job
        // is cancelled and its staging texture released before the upgrade is erased.
        bool wanted = std::any_of(upgrade.keys.begin(), upgrade.keys.end(),
                                  [&](const std::string& key) { return find(key) != nullptr; });
        if (!wanted) {
            if (upgrade.job) {
                loader_->cancel(upgrade.job);
                upgradeJobs_.erase(upgrade.job);
            }
            if (upgrade.staging) upgrade.staging->release();
            it = upgrades_.erase(it);
            continue;
        }
        if (Texture2D* cached = find(file); cached && cached->glName() != 0 && !upgrade.staging) {
            // This reference stands in for the one a new staging texture would bring, so the
            // release in finishUpgrade balances. A job still out for the file finds no upgrade
            // later and takeUpgradeDecoded discards it.
            cached->retain();  // a page other pictures brought already
            upgrade.staging = cached;
            finishUpgrade(file, upgrade);
            it = upgrades_.erase(it);
            continue;
        }
        if (!upgrade.job && !upgrade.decoded) {
            // Coming is asked before existing: a file still on its way may not exist yet, and must
            // not be taken for one that never came.
            if (files_.assetStillComing(file)) {
                ++it;
                continue;
            }
            if (!files_.assetExists(file)) {  // never came: the first set's pictures stay
                if (files_.firstProblemWith(file))
                    warn("texture '%s': did not come; the design's own pixels stay", file.c_str());
                it = upgrades_.erase(it);
                continue;
            }
            if (!loader_) {
                unsigned cores = std::thread::hardware_concurrency();
                loader_ = std::make_unique<ImageLoader>(std::clamp(cores / 2, 1u, 4u));
            }
            upgrade.job = loader_->submit(files_.assetPath(file));
            // No pending count is raised here, which is why loading() stays false and no screen
            // switch waits for an upgrade.
            upgradeJobs_[upgrade.job] = file;
            ++it;
            continue;
        }
        while (upgrade.decoded) {
            std::chrono::duration<double, std::milli> spent =
                std::chrono::steady_clock::now() - start;
            // Returning in mid-picture loses nothing: staging, decoded and rowsUploaded stay in
            // the upgrade and the next call goes on from there.
            if (sent && spent.count() >= budgetMs) return;
            const Image& image = *upgrade.decoded;
            // A texture apart from the one being drawn, so sprites keep the first set's pixels
            // until every row is up.
            if (!upgrade.staging)
                upgrade.staging = new Texture2D(file, image.width(), image.height());
            sent = true;
            if (!uploadNextBand(*upgrade.staging, image, upgrade.rowsUploaded, wholeUploads_)) {
                if (files_.firstProblemWith(file))
                    warn("texture '%s': could not go up; the design's own pixels stay",
                         file.c_str());
                // With staging and decoded both cleared and no job, the checks below erase this
                // upgrade.
                upgrade.staging->release();
                upgrade.staging = nullptr;
                upgrade.decoded.reset();
                break;
            }
            if (upgrade.rowsUploaded == image.height()) upgrade.decoded.reset();
        }
        // Staging without a decoded picture means that all rows are up, since decoded is freed
        // with the last band.
        if (upgrade.staging && !upgrade.decoded) {
            finishUpgrade(file, upgrade);
            it = upgrades_.erase(it);
        } else if (!upgrade.job && !upgrade.decoded) {
            it = upgrades_.erase(it);  // it failed, and said so
        } else {
            ++it;
        }
    }
}

// True means the result was an upgrade's, even a stale one, and collectDecoded must not look for
// it among the ordinary jobs.
bool TextureCache::takeUpgradeDecoded(ImageLoader::Result& result) {
    auto job = upgradeJobs_.find(result.job);
    if (job == upgradeJobs_.end()) return false;
    auto it = upgrades_.find(job->second);
    upgradeJobs_.erase(job);
    // The upgrade may have been dropped, or started again under another job, since this was
    // submitted.
    if (it == upgrades_.end() || it->second.job != result.job) return true;
    Upgrade& upgrade = it->second;
    upgrade.job = 0;
    if (!result.image || !result.error.empty()) {
        if (files_.firstProblemWith(it->first))
            warn("texture '%s': %s; the design's own pixels stay", it->first.c_str(),
                 result.error.c_str());
        return true;
    }
    upgrade.decoded = std::make_unique<Image>(std::move(*result.image));
    upgrade.rowsUploaded = 0;
    return true;
}

// Swaps the waiting pictures over and uses up the staging reference: a new page passes it to its
// cache entry, while a loose picture, or a page already cached, has it released.
void TextureCache::finishUpgrade(const std::string& file, Upgrade& upgrade) {
    Texture2D* staging = upgrade.staging;
    upgrade.staging = nullptr;
    bool page = false;
    for (const std::string& key : upgrade.keys) {
        auto it = entries_.find(key);
        // Asked afresh, because the settings may have changed since the picture began to wait; one
        // that no longer belongs to this file keeps what it has.
        Source larger = sourceOf(key);
        if (it == entries_.end() || larger.scale == 1 || fileOf(larger, key) != file) continue;
        if (const Frame* f = frameOf(larger, key)) {
            page = true;
            becomeFrame(it->second, larger, *f, staging);
        } else if (staging->glName() != 0 && find(file) != staging) {
            // This takes the GL name out of staging, so the test above keeps out a texture that is
            // itself the cached picture of this file.
            becomeLoose(it->second, larger, *staging);
            break;  // one picture a file
        }
    }
    // A page lives as a picture of the cache while frames hold it.
    if (page && !find(file))
        entries_.emplace(file, Entry{staging, nullptr, nullptr, file, 1.0f});
    else
        staging->release();
}

// Makes the entry draw from a page on the texture object it already has. A frame of 128 by 64
// pixels at scale 2 measures 64 by 32 design units, the same as the first set's 64 by 32 at scale
// 1.
void TextureCache::becomeFrame(Entry& entry, const Source& source, const Frame& frame,
                               Texture2D* page) {
    Texture2D& texture = *entry.texture;
    if (!entry.frame) texture.releaseGL();  // it had pixels of its own
    setPixelSize(texture, int(frame.rect.size.width), int(frame.rect.size.height), source.scale);
    const TextureOutline* outline = source.index->outline(texture.file());
    // An empty outline replaces the old one when this set lists none, since the old one was made
    // for another pixel size.
    texture.setOutline(outline ? *outline : TextureOutline());
    texture.setPage(page, frame.rect);
    entry.frame = std::make_unique<Frame>(frame);
    // From now on a reload reads the larger file.
    entry.path = source.path;
    entry.scale = source.scale;
}

void TextureCache::becomeLoose(Entry& entry, const Source& source, Texture2D& pixels) {
    Texture2D& texture = *entry.texture;
    // The old pixels must go before glName_ is overwritten, or their GL name would be lost and
    // never freed.
    texture.releaseGL();
    texture.setPage(nullptr, Rect(0, 0, 1, 1));
    texture.glName_ = pixels.glName_;
    texture.generation_ = pixels.generation_;
    // Leaves one owner of the name, so releasing the staging texture afterwards cannot take the
    // pixels away from this one.
    pixels.glName_ = 0;
    setPixelSize(texture, pixels.width_, pixels.height_, source.scale);
    const TextureOutline* outline = source.index->outline(texture.file());
    texture.setOutline(outline ? *outline : TextureOutline());
    entry.frame.reset();
    entry.path = source.path;
    entry.scale = source.scale;
}

// With no job and nothing decoded, each upgrade looks to upgradeSome like one not yet begun, and
// is submitted again from its file.
void TextureCache::restartUpgrades() {
    for (auto& [file, upgrade] : upgrades_) {
        if (upgrade.job) {
            loader_->cancel(upgrade.job);
            upgradeJobs_.erase(upgrade.job);
            upgrade.job = 0;
        }
        if (upgrade.staging) upgrade.staging->release();
        upgrade.staging = nullptr;
        upgrade.decoded.reset();
        upgrade.rowsUploaded = 0;
    }
}

void TextureCache::dropUpgrades() {
    // Clearing the map alone would leak the staging references and leave jobs running for nobody.
    restartUpgrades();
    upgrades_.clear();
}

}  // namespace engine
