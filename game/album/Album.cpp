#include "game/album/Album.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "game/Look.h"
#include "game/album/AlbumNotice.h"
#include "game/album/FileWorker.h"
#include "platform/mHelper.h"

using engine::Director;

namespace {

constexpr int kThumbWidth = 240, kThumbHeight = 320;

struct State {
    std::unique_ptr<AlbumStore> store;
    std::vector<AlbumEntry> photos;  // what the player sees: the photos delivered
    // What the index on disk names. Jobs write the index in turn from this, and only they
    // touch it while any is posted (the frame thread settles first), so a photo still being
    // written when the next is taken is in the next one's index too.
    std::shared_ptr<std::vector<AlbumEntry>> onDisk = std::make_shared<std::vector<AlbumEntry>>();
    int pending = 0;  // photos posted and not delivered
    int next = 1;
    std::unique_ptr<FileWorker> worker;
};
State& state() {
    static State s;
    return s;
}

// Frame-exact runs (scripts, tests) write at once, so every run is the same; the others write
// on a thread of their own, so the frame never waits for an encoder.
FileWorker& Worker() {
    State& s = state();
    if (!s.worker) s.worker = std::make_unique<FileWorker>(Album::WritesInBackground());
    return *s.worker;
}

struct Outcome {
    bool saved = false, keep = false;
    int number = 0;
    Look look;
    std::optional<std::string> why;
};

void Deliver(const Outcome& o) {
    State& s = state();
    const engine::FileSystem& files = Director::instance().files();
    if (o.keep) --s.pending;
    if (o.saved) files.notifyWritten("Image_Save.png");
    if (!o.keep) {
        ShowAlbumNotice(AlbumNotice::kFull);
    } else if (o.why) {
        engine::log("album: the photo was not kept: %s", o.why->c_str());
        ShowAlbumNotice(AlbumNotice::kNoRoom);
        if (s.next == o.number + 1) s.next = o.number;  // the next photo takes its number
    } else {
        s.photos.push_back({o.number, o.look});
        files.notifyWritten(AlbumStore::PhotoName(o.number));
        files.notifyWritten(AlbumStore::kIndex);
    }
    // As the share item always did: the host is asked whether the save went through or not.
    mHelper::shareImage();
}

}  // namespace

namespace Album {

void Open() {
    State& s = state();
    s.worker.reset();  // a new launch (tests) finishes what the last one wrote
    const std::string dir = Director::instance().files().writableDir();
    s.store = std::make_unique<AlbumStore>(dir);
    s.photos = s.store->Open();
    *s.onDisk = s.photos;
    s.pending = 0;
    s.next = 1;
    for (const AlbumEntry& e : s.photos) s.next = std::max(s.next, e.number + 1);
    Director::instance().setFrameTask([] {
        if (state().worker) state().worker->Deliver();
    });
}

const std::vector<AlbumEntry>& Photos() { return state().photos; }
const AlbumStore& Store() { return *state().store; }

bool WritesInBackground() {
    if (state().worker) return state().worker->Threaded();
#ifdef __EMSCRIPTEN__
    return false;
#else
    return Director::instance().textureCache().streaming();
#endif
}
bool Full() {
    return state().photos.size() + size_t(state().pending) >= size_t(AlbumStore::kLimit);
}

void KeepPhoto(engine::Image photo) {
    State& s = state();
    if (!s.store) Open();
    Outcome o;
    o.keep = !Full();
    o.look = CurrentLook();
    if (o.keep) {
        o.number = s.next++;
        ++s.pending;
    } else {
        engine::log("album: full (%d photos), this one is not kept", AlbumStore::kLimit);
    }
    const std::string savePath = Director::instance().files().writablePath("Image_Save.png");
    const AlbumStore store = *s.store;
    auto picture = std::make_shared<engine::Image>(std::move(photo));
    Worker().Post([picture, o, onDisk = s.onDisk, savePath, store]() mutable {
        o.saved = picture->savePng(savePath);
        if (o.keep) {
            auto png = o.saved ? engine::FileSystem::readFile(savePath) : std::nullopt;
            if (!png) {
                o.why = "Image_Save.png was not written";
            } else {
                o.why = store.WriteEntry(o.number, *png,
                                         Thumbnail(*picture, kThumbWidth, kThumbHeight), o.look);
                if (!o.why) {
                    std::vector<AlbumEntry> after = *onDisk;
                    after.push_back({o.number, o.look});
                    o.why = store.WriteIndex(after);
                    if (o.why) {
                        store.RemoveFiles(o.number);
                    } else {
                        *onDisk = std::move(after);
                    }
                }
            }
        }
        return [o] { Deliver(o); };
    });
}

void Settle() {
    if (state().worker) state().worker->Settle();
}

bool Remove(int number) {
    Settle();
    State& s = state();
    std::vector<AlbumEntry> after;
    for (const AlbumEntry& e : s.photos)
        if (e.number != number) after.push_back(e);
    if (after.size() == s.photos.size()) return false;
    if (auto why = s.store->WriteIndex(after)) {
        engine::log("album: photo %d not deleted: %s", number, why->c_str());
        return false;
    }
    s.store->RemoveFiles(number);
    *s.onDisk = after;
    s.photos = std::move(after);
    Director::instance().files().notifyWritten(AlbumStore::kIndex);
    return true;
}

bool RemoveAll() {
    Settle();
    State& s = state();
    if (s.photos.empty()) return true;
    if (auto why = s.store->WriteIndex({})) {
        engine::log("album: photos not deleted: %s", why->c_str());
        return false;
    }
    for (const AlbumEntry& e : s.photos) s.store->RemoveFiles(e.number);
    s.onDisk->clear();
    s.photos.clear();
    Director::instance().files().notifyWritten(AlbumStore::kIndex);
    engine::log("album: every photo deleted");
    return true;
}

uint64_t BytesKept() {
    Settle();
    State& s = state();
    uint64_t bytes = 0;
    std::error_code error;
    for (const AlbumEntry& e : s.photos)
        for (const std::string& path :
             {s.store->PhotoPath(e.number), s.store->ThumbnailPath(e.number),
              s.store->LookPath(e.number)}) {
            auto size = std::filesystem::file_size(path, error);
            if (!error) bytes += size;
        }
    return bytes;
}

}  // namespace Album
