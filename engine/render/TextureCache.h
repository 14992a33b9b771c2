#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/AtlasIndex.h"
#include "engine/render/Image.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/PictureVariants.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureUploader.h"

namespace engine {

class FileSystem;

// Textures by file name (or by key, for pictures embedded in other files). The cache holds
// one reference to each texture; a texture is freed when nothing else holds it and
// removeUnusedTextures() runs.
//
// Images the asset build packed into atlases (listed in "atlases.txt" in the asset root) are
// frames of a shared page texture, still asked for and known by their own file names: a frame
// has its picture's pixel size and content size, and draws with its page's GL texture, so
// consecutive sprites of one page batch into one draw call. A page lives while a frame of it
// does; a page that cannot be read is said once and its pictures load from their own files.
//
// Images with an outline in "outlines.txt" (beside the atlas index) carry it on their texture,
// so sprites draw only their visible part; an image without one draws as a quad.
//
// Pictures come from one of two sets the asset build draws: the design's own pixels, or twice
// as many in "2x/" for screens that magnify the design (with its own atlas pages, outlines and
// a "sizes.txt" that lists the set). A picture of the larger set keeps its size in design
// units: its texture has twice the pixels and the same content size, so every box, position
// and hit test stays what it is. Pictures the set does not have come from the first set.
//
// Pictures drawn in variants ("variants.txt", see PictureVariants) answer with the variant
// chosen by setVariant: the game asks for a picture by its own name wherever it draws it,
// and the cache alone knows which file that is. Its texture is known by that file's name; a
// variant's file that cannot be read is said once and the picture's own file serves.
//
// Graphics are off until setGraphicsEnabled(true): then a texture is only a name and the
// size from its PNG header (glName 0), which keeps logic tests fast and needs no GL context.
// With graphics on, a GL ES 2 context must be current whenever the cache is called.
//
// Streaming (off unless asked for): with graphics on, a picture read from a file is decoded on
// a worker thread. Its texture has its size from the PNG header at once and its pixels once
// uploadSome() or finishLoading() has put them on the GPU; until then it draws nothing. A file
// whose header is fine but whose pixels are not logs one line when found and stays blank.
//
// A picture whose file is still on its way (FileSystem::setArrivals) streams too: its size
// comes from "sizes.txt" (a picture's name, width and height a line), its pixels once the file
// is there. Until then it counts as loading, so a screen switch waits for it (unless it was
// asked for by addImageUnwaited alone); a file that never comes logs one line and stays blank.
class TextureCache {
public:
    explicit TextureCache(const FileSystem& files);  // `files` must outlive the cache
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cached texture, or a new one read through the file system. A missing or broken file
    // logs one line and gives nullptr (and is not cached, so a repaired file loads later).
    Texture2D* addImage(const std::string& file);
    // As addImage, for a picture its screen draws only a while after it starts (an
    // animation's later frames): a screen switch does not wait for its file while it is on
    // its way, unless addImage asks for it (or for a picture on its atlas page) too.
    Texture2D* addImageUnwaited(const std::string& file);
    // True while the file of `texture` (or of its atlas page) is still on its way, and for a
    // picture nothing waited for, until its pixels are on the GPU.
    bool stillArriving(const Texture2D& texture) const;
    // A texture for a picture that is no file of its own (a particle system's embedded image);
    // the cache keeps a copy to reload it. An existing key returns the cached texture.
    Texture2D* addImage(const std::string& key, const Image& image);
    // The cached texture or nullptr; never loads.
    Texture2D* find(const std::string& key) const;

    // Off: every image is loaded from its own file, as before the atlases (for comparisons).
    // Affects images loaded from then on.
    void setAtlasesEnabled(bool enabled) { atlasesEnabled_ = enabled; }
    // 1 or 2 (the set in "2x/", where the asset folder has one). Chosen before pictures
    // load; affects images loaded from then on.
    void setAssetScale(int scale);
    int assetScale() const { return assetScale_; }
    // Reads the indexes of the asset root (and of the set at `scale`) now rather than at the
    // first picture asked for: a page's start takes them in a task of their own.
    void readIndexes(int scale);
    void setStreaming(bool on);
    bool streaming() const { return streaming_; }
    // True while a streamed picture is not wholly on the GPU yet (one a switch waits for).
    bool loading() const { return pendingCount_ > 0; }
    // Pictures nothing waits for still coming, or going up.
    bool loadingUnwaited() const { return unwaitedCount_ > 0; }
    size_t picturesLoading() const { return pendingCount_; }
    // Takes the pictures that are ready. Where the GL context lets another share its textures,
    // a thread of the cache's own uploads them whole; else they are uploaded here, in bands of
    // rows, until about `budgetMs` has gone (at least one band, so loading always moves on).
    void uploadSome(double budgetMs);
    // Off: always the bands on the calling thread (for comparisons and tests).
    void setUploadThread(bool on);
    // On: pictures uploaded here go up whole, one call each, never in bands. For a GL that
    // clears fresh storage before a partial upload into it (WebGL does), where bands cost a
    // second pass over every picture.
    void setWholeUploads(bool on) { wholeUploads_ = on; }
    // While streaming with an upload thread: that thread makes `texture` (a render target's)
    // transparent at its size and the cache hands it over like a picture (loading() stays
    // true until then). False when there is no such thread: the caller makes it itself.
    bool requestBlank(Texture2D* texture);
    // Sleeps until a picture comes back from a worker, for at most `limit`: a frame loop
    // waiting for a screen gives the loaders the processor, so loading moves on however busy
    // the machine is. False when no worker has anything in hand (nothing more can come).
    bool awaitProgress(Wait limit);
    // The render thread has sent its frame; uploads may take what is left of it.
    void frameSent();
    // Waits for every streamed picture and uploads it whole.
    void finishLoading();
    // With the larger set chosen, a picture whose file of that set is still coming while the
    // first set's is here, or coming too, draws from the first set as soon as it can; this swaps
    // the larger one in once it is here (decoded on a worker, put up in bands within `budgetMs`,
    // the same size in design units), while nothing else loads. Nothing waits for it.
    void upgradeSome(double budgetMs);

    // "" for the pictures' own files, else the variant listed pictures answer with. Affects
    // images asked for from then on; those already made stay until nothing holds them.
    void setVariant(const std::string& variant) { variant_ = variant; }
    const std::string& variant() const { return variant_; }
    // The file that answers for `file` now.
    std::string answering(const std::string& file);

    // The atlas page file an image is packed into, or empty.
    std::string atlasPageOf(const std::string& file);

    // Frees every texture that only the cache holds. Call after a scene change.
    void removeUnusedTextures();
    // Frees that one texture now when only the cache holds it (pictures that come and go as
    // a screen scrolls, which should not wait for the next scene change).
    void removeUnused(const std::string& key);
    void removeAll();
    size_t size() const { return entries_.size(); }
    // GL memory the cached textures hold, 4 bytes a pixel (0 without graphics).
    size_t bytes() const;

    // Switching on uploads every cached texture; switching off drops their GL textures.
    void setGraphicsEnabled(bool enabled);
    bool graphicsEnabled() const { return graphicsEnabled_; }

    // After the GL context was made anew: every texture gets new GL pixels under a new name,
    // decoded again from its file or from the kept picture. Texture objects stay the same, so
    // sprites keep theirs. A file that cannot be read any more logs one line and stays on
    // the CPU side only (glName 0).
    void reloadAllTextures();

private:
    using Frame = AtlasIndex::Frame;
    // Where a picture's pixels come from: the asset to read and the set's pixels per unit.
    struct Source {
        std::string path;
        float scale = 1;
        const AtlasIndex* index = nullptr;
    };
    struct Entry {
        Texture2D* texture = nullptr;
        std::unique_ptr<Image> embedded;  // only for pictures that are no file
        std::unique_ptr<Frame> frame;     // only for frames of an atlas
        std::string path;                 // the asset read (a picture of the larger set's)
        float scale = 1;
        // Streaming: the worker's job, then the decoded picture until it is all uploaded.
        uint64_t job = 0;
        bool uploading = false;  // the job is with the upload thread
        std::unique_ptr<Image> decoded = nullptr;
        int rowsUploaded = 0;
        bool arriving = false;  // its file is still on its way
        bool waited = true;     // a screen switch waits for it meanwhile
        bool pending() const { return job != 0 || decoded != nullptr || arriving; }
    };
    // A file of the larger set that pictures drawn from the first set wait for: a page serves
    // every frame on it.
    struct Upgrade {
        std::vector<std::string> keys;
        uint64_t job = 0;
        std::unique_ptr<Image> decoded;
        Texture2D* staging = nullptr;  // its pixels, going up band by band
        int rowsUploaded = 0;
    };
    const AtlasIndex& rootIndex();
    const AtlasIndex& largerSetIndex();
    Source firstSetSource(const std::string& file) { return {file, 1.0f, &rootIndex()}; }
    std::string fileOf(const Source& source, const std::string& picture) const;
    bool startsFromFirstSet(const std::string& file, const Source& larger);
    bool takeUpgradeDecoded(ImageLoader::Result& result);
    void finishUpgrade(const std::string& file, Upgrade& upgrade);
    void becomeFrame(Entry& entry, const Source& source, const Frame& frame, Texture2D* page);
    void becomeLoose(Entry& entry, const Source& source, Texture2D& pixels);
    // Keeps who waits, forgets the progress (after a lost context); or forgets them all.
    void restartUpgrades();
    void dropUpgrades();
    static bool uploadNextBand(Texture2D& texture, const Image& image, int& rowsUploaded,
                               bool whole);
    Texture2D* addOwn(const std::string& file);  // addImage once the variant is answered
    Source sourceOf(const std::string& file);
    const Frame* frameOf(const Source& source, const std::string& file) const;
    Texture2D* addFrom(const std::string& file, const Source& source);
    static void setPixelSize(Texture2D& texture, int width, int height, float scale);
    bool attachPage(Entry& entry);
    bool readHeader(const std::string& path, int& width, int& height) const;
    bool uploadFromFile(Entry& entry) const;
    bool load(Entry& entry);
    bool startStreaming(Entry& entry);
    bool awaitArrival(Entry& entry);
    // A switch waits for the file of this picture (or its page) from now on.
    void waitFor(const std::string& key);
    // Whether its file is on its way; asking for it now unless nothing waits for it.
    bool onItsWay(const Entry& entry) const;
    void addPending(const Entry& entry);
    void dropPending(const Entry& entry);
    void collectArrivals();
    void stopStreaming(Entry& entry);
    void collectDecoded(Wait wait);
    void collectUploaded(Wait wait);
    void dropBlanks();
    TextureUploader* uploader();
    bool uploadBand(Entry& entry);

    const FileSystem& files_;
    std::unordered_map<std::string, Entry> entries_;
    bool graphicsEnabled_ = false;
    bool atlasesEnabled_ = true;
    int assetScale_ = 1;
    AtlasIndex index_, largerSet_;  // the asset root's, and "2x/"'s
    PictureVariants variants_;      // the asset root's
    std::string variant_;
    bool largerSetComing_ = false;       // its index was read while still on its way
    std::string indexRoot_;              // the asset root the indexes were read from
    std::vector<std::string> arriving_;  // keys on their way
    bool askingUnwaited_ = false;        // within addImageUnwaited
    bool streaming_ = false;
    size_t pendingCount_ = 0;   // pictures a switch waits for
    size_t unwaitedCount_ = 0;  // and those it does not (addImageUnwaited's alone)
    std::unique_ptr<ImageLoader> loader_;
    std::unique_ptr<TextureUploader> uploader_;
    bool uploadThread_ = true, uploaderTried_ = false;
    bool wholeUploads_ = false;
    std::map<std::string, Upgrade> upgrades_;  // by file, in order: the same runs alike
    std::unordered_map<uint64_t, std::string> upgradeJobs_;
    std::unordered_map<uint64_t, std::string> jobs_;   // job -> key
    std::unordered_map<uint64_t, Texture2D*> blanks_;  // job -> texture (retained)
    uint64_t blankJobs_ = 0;
};

}  // namespace engine
