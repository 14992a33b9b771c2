/*
 * Drives a game, or just the engine, frame by frame from test code and records what it does.
 * GameHarness wires itself into the shared Director, the host services and the log sink when
 * built, then passes frames on to its AppHost, while queries read the director's running scene or
 * the recorded lists. EngineFixture leaves out the host and runs the director's main loop
 * directly. Both work on the one Director instance, so what they set there is shared state.
 */
#include "tests/harness/GameHarness.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "hosts/common/NodeDump.h"
#include "hosts/headless/EglContext.h"

namespace testing_support {

using engine::Director;

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "salon-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    path_ = made ? made : std::filesystem::temp_directory_path().string();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// The writable folder comes in separately because the constructor has already settled it:
// options.writableDir may be empty, and the temporary path then takes its place.
static host::HostOptions hostOptions(const GameHarness::Options& o, const std::string& writable) {
    host::HostOptions h;
    h.assetRoot = o.assetRoot;
    h.writableDir = writable;
    h.width = o.width;
    h.height = o.height;
    h.seed = o.seed;
    h.assetScale = o.assetScale;
    h.languages = o.languages;
    h.language = o.language;
    return h;
}

GameHarness::GameHarness(host::GameEntry entry) : GameHarness(entry, Options{}) {}

// Members initialise in the order the class declares them, and this relies on it: writable_ must
// exist before writableDir_ reads its path, and writableDir_ before host_ is given it. context_
// comes before host_, so it also outlives it on destruction.
GameHarness::GameHarness(host::GameEntry entry, Options options)
    : context_(options.graphics
                   ? std::make_unique<headless::EglContext>(options.width, options.height)
                   : nullptr),
      width_(options.width),
      height_(options.height),
      writableDir_(options.writableDir.empty() ? writable_.path() : options.writableDir),
      store_(options.store),
      host_(hostOptions(options, writableDir_), entry) {
    auto audio = std::make_unique<engine::SilentAudio>(options.assetRoot);
    // Taken before the move below hands ownership to the director; audio_ only observes.
    audio_ = audio.get();
    Director& d = Director::instance();
    d.setAudio(std::move(audio));
    platform::setHostServices(this);
    engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    d.setSceneObserver([this](engine::Scene* s) { scenes_.push_back(host::screenClassName(*s)); });
    if (context_ && context_->valid()) {
        d.setGraphicsAvailable(true);
        d.setScreen(context_->framebuffer(), options.width, options.height);
    }
}

engine::Image GameHarness::screenshot() const {
    engine::GLRenderer* gl = Director::instance().glRenderer();
    return gl ? gl->readScreen() : engine::Image();
}

GameHarness::~GameHarness() {
    // The sink's lambda captures this, so it must be gone before logs_ is destroyed.
    engine::setLogSink({});
    platform::setHostServices(nullptr);
}

void GameHarness::start() { host_.start(); }

void GameHarness::loseContext() {
    host_.enterBackground();
    if (context_) {
        // Reset first: assigning straight away would build the new context while the old one still
        // lived.
        context_.reset();
        context_ = std::make_unique<headless::EglContext>(width_, height_);
        // Needs the new context in place; the screen is then pointed at that context's
        // framebuffer.
        host_.recreateSurface();
        if (context_->valid())
            Director::instance().setScreen(context_->framebuffer(), width_, height_);
    }
    host_.enterForeground();
}

void GameHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) frame(1.0f / 60);
}

void GameHarness::frame(float dt) {
    // Handed over every frame, so a renderer that appears later still gets the current setting.
    if (engine::GLRenderer* gl = Director::instance().glRenderer()) gl->setScreenSeen(screenSeen_);
    host_.step(dt);
    // As a swap would: the driver does not queue frames without end.
    if (context_) glFinish();
}

void GameHarness::advance(double seconds) {
    // Whole frames only, so the end may be overshot: 0.02 s takes two frames of 1/60 s. The 1e-9
    // keeps a rounding error from adding a frame. The loop ends only if step() moves host time on.
    const double end = host_.time() + seconds - 1e-9;
    while (host_.time() < end) step();
}

std::vector<std::string> GameHarness::effectsPlayed() const {
    std::vector<std::string> out;
    for (const auto& r : audio_->requests())
        if (r.kind == engine::AudioRequest::Kind::Effect) out.push_back(r.file);
    return out;
}

engine::Scene* GameHarness::scene() const { return Director::instance().runningScene(); }

engine::Node* GameHarness::screen() const {
    engine::Scene* s = scene();
    return s && !s->children().empty() ? s->children().front() : nullptr;
}

engine::Node* GameHarness::find(const std::string& name) const {
    // A std::function, since the lambda has to call itself. A node is tested before its children,
    // so with duplicate names the first in that order wins.
    std::function<engine::Node*(engine::Node*)> search = [&](engine::Node* n) -> engine::Node* {
        if (n->name() == name) return n;
        for (engine::Node* c : n->children())
            if (engine::Node* hit = search(c)) return hit;
        return nullptr;
    };
    engine::Scene* s = scene();
    return s ? search(s) : nullptr;
}

EngineFixture::EngineFixture(float width, float height) {
    Director& d = Director::instance();
    // Clears the director before the view and asset root are set on it.
    d.reset();
    d.sharedView().setFrameSize(width, height);
    d.setOpenGLView(&d.sharedView());
    // With the default 540 x 960 window a design unit is 540/768 = 0.703 pixels wide but 960/1024
    // = 0.9375 high.
    d.sharedView().setDesignResolution(768, 1024, engine::View::Policy::ExactFit);
    d.files().setAssetRoot(SALON_ASSET_DIR);
    engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
}

EngineFixture::~EngineFixture() {
    engine::setLogSink({});
    Director::instance().reset();
}

void EngineFixture::run(engine::Scene* scene) {
    Director::instance().runWithScene(scene);
    step();
}

void EngineFixture::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Director::instance().mainLoop(dt);
}

}  // namespace testing_support
