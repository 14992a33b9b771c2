#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SilentAudio.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hosts/common/AppHost.h"
#include "platform/HostServices.h"

namespace headless {
class EglContext;
}

namespace testing_support {

// A temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Runs the linked game as a host would, without a GL context: frames of 1/60 s, touches at
// design points, the back key, background and foreground; records audio, host requests and
// log lines.
class GameHarness : public platform::HostServices {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string assetRoot = SALON_ASSET_DIR;
        uint64_t seed = 1;
        // Draw for real into an offscreen EGL surface (pixel tests); logic tests leave it off.
        bool graphics = false;
        // Where the game may write; empty: a temporary folder of its own.
        std::string writableDir;
        // A host with an app store (the Android host) or without (the desktop, the page).
        bool store = true;
        // The picture set: tests hold today's pictures (1); 0 lets the engine pick.
        int assetScale = 1;
        // The device's languages and a forced one, as a host tells them.
        std::vector<std::string> languages;
        std::string language;
    };

    explicit GameHarness(host::GameEntry entry);
    GameHarness(host::GameEntry entry, Options options);
    ~GameHarness() override;

    void start();
    void step(int frames = 1);
    void advance(double seconds);
    double time() const { return host_.time(); }

    void touchDown(float x, float y, int id = 0) { host_.touchDown({x, y}, id); }
    void touchMove(float x, float y, int id = 0) { host_.touchMove({x, y}, id); }
    void touchUp(float x, float y, int id = 0) { host_.touchUp({x, y}, id); }
    void touchCancel(float x, float y, int id = 0) { host_.touchCancel({x, y}, id); }
    void tap(float x, float y) { host_.tap({x, y}); }
    void back() { host_.back(); }
    void background() { host_.enterBackground(); }
    void foreground() { host_.enterForeground(); }
    void recreateSurface() { host_.recreateSurface(); }
    // The phone takes the GL context away in the background and gives a new one on return:
    // the old context is destroyed for real (graphics only; otherwise a plain round trip).
    void loseContext();
    // One frame drawn without game time passing, so it can be compared with another.
    void drawStill() { frame(0); }

    engine::SilentAudio& audio() { return *audio_; }
    std::vector<std::string> effectsPlayed() const;
    const std::vector<std::string>& hostRequests() const { return requests_; }
    void clearRequests() {
        requests_.clear();
        audio_->clearRequests();
    }
    // Forgets what was recorded so far (requests, sounds, logs, all screens but the current),
    // so that a long run holds no growing record.
    void forgetRecords() {
        clearRequests();
        logs_.clear();
        if (scenes_.size() > 1) scenes_.erase(scenes_.begin(), scenes_.end() - 1);
    }
    const std::vector<std::string>& logs() const { return logs_; }
    const std::vector<std::string>& scenesEntered() const { return scenes_; }
    const std::string& writableDir() const { return writableDir_; }

    engine::Scene* scene() const;
    engine::Node* screen() const;
    // Depth-first search of the running scene by node name.
    engine::Node* find(const std::string& name) const;

    void request(const std::string& method) override { requests_.push_back(method); }
    bool hasStore() const override { return store_; }
    // A host that shares a photo by its file, as the page does; recorded as "share NAME".
    bool sharesPictures() const override { return true; }
    void sharePicture(const std::string& path) override {
        requests_.push_back("share " + path.substr(path.find_last_of('/') + 1));
    }

    // The last frame as shown, rows top-down (graphics only; empty otherwise).
    engine::Image screenshot() const;
    // False: the frames from now on are not rasterised on the screen (render targets still
    // are), for a test that looks now and then; it sets true again a frame before it looks.
    void setScreenSeen(bool seen) { screenSeen_ = seen; }

private:
    void frame(float dt);
    std::unique_ptr<headless::EglContext> context_;
    int width_, height_;
    TempDir writable_;
    std::string writableDir_;
    bool store_;
    bool screenSeen_ = true;
    host::AppHost host_;
    engine::SilentAudio* audio_ = nullptr;
    std::vector<std::string> requests_;
    std::vector<std::string> logs_;
    std::vector<std::string> scenes_;
};

// For engine tests that need the director but no game: a window of the given pixel size with
// a 768 x 1024 exact-fit design canvas.
class EngineFixture {
public:
    EngineFixture(float width = 540, float height = 960);
    ~EngineFixture();
    // Runs a scene (the switch happens on the first frame) and steps it.
    void run(engine::Scene* scene);
    void step(int frames = 1, float dt = 1.0f / 60);
    const std::vector<std::string>& logs() const { return logs_; }

private:
    std::vector<std::string> logs_;
};

}  // namespace testing_support
