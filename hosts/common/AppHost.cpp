/*
 * Drives the game from a platform host: setup, clock, touches, the back key and trips to the
 * background all pass through here to the game's entry hooks and the shared Director. File roots
 * and the random seed are set at construction, before start() lets the game build anything. After
 * that the host calls step() for each frame, and one background flag keeps pause and resume
 * notices paired.
 */
#include "hosts/common/AppHost.h"

#include <chrono>

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace host {

using engine::Director;
using engine::TouchPhase;

AppHost::AppHost(const HostOptions& options, GameEntry entry) : options_(options), entry_(entry) {
    Director& d = Director::instance();
    d.files().setAssetRoot(options_.assetRoot);
    d.files().setWritableDir(options_.writableDir);
    // A supplied seed, even zero, makes runs repeatable; otherwise the clock picks one.
    uint64_t seed =
        options_.seed
            ? *options_.seed
            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    d.random().reseed(seed);
}

// The game shuts down first, while the Director still holds its state.
AppHost::~AppHost() {
    if (entry_.shutdown) entry_.shutdown();
    Director::instance().reset();
}

void AppHost::start() {
    if (started_) return;
    started_ = true;
    // Said before the game starts, so its first screen already loads the chosen way.
    Director::instance().setStreamingLoads(options_.streaming);
    Director::instance().setAssetScale(options_.assetScale);
    if (entry_.setLanguages) entry_.setLanguages(options_.languages, options_.language);
    entry_.nativeInit(options_.width, options_.height);
}

void AppHost::recreateSurface() { entry_.nativeInit(options_.width, options_.height); }

void AppHost::loseContext() {
    // If the game was already away, it stays in the background after the context is replaced.
    bool wasAway = background_;
    enterBackground();
    if (replaceContext_) replaceContext_();
    recreateSurface();
    if (!wasAway) enterForeground();
}

void AppHost::step(float dt) {
    // A stopped frame loop does not advance game time (the host keeps its clock).
    time_ += dt;
    Director::instance().mainLoop(dt);
}

// Runs whole steps, so the clock may pass the target: from 0, 1 second at 0.3 takes four steps and
// ends near 1.2. dt must be positive or the loop never ends.
void AppHost::advance(double seconds, float dt) {
    double end = time_ + seconds - 1e-9;
    while (time_ < end) step(dt);
}

engine::Vec2 AppHost::toView(engine::Vec2 design) const {
    return Director::instance().convertToUI(design);
}

void AppHost::touchDown(engine::Vec2 p, int id) {
    Director::instance().touchDispatcher().dispatch(TouchPhase::Began, {{id, toView(p)}});
}
void AppHost::touchMove(engine::Vec2 p, int id) {
    Director::instance().touchDispatcher().dispatch(TouchPhase::Moved, {{id, toView(p)}});
}
void AppHost::touchUp(engine::Vec2 p, int id) {
    Director::instance().touchDispatcher().dispatch(TouchPhase::Ended, {{id, toView(p)}});
}
void AppHost::touchCancel(engine::Vec2 p, int id) {
    Director::instance().touchDispatcher().dispatch(TouchPhase::Cancelled, {{id, toView(p)}});
}
// No frame runs between the press and the lift.
void AppHost::tap(engine::Vec2 p, int id) {
    touchDown(p, id);
    touchUp(p, id);
}

void AppHost::back() { Director::instance().keypadDispatcher().dispatchBack(); }

void AppHost::enterBackground() {
    if (background_) return;
    background_ = true;
    if (engine::Application* app = entry_.application()) app->applicationDidEnterBackground();
    // A phone may take the GL context away while the game is in the background.
    Director::instance().graphicsEnteringBackground();
}

void AppHost::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (engine::Application* app = entry_.application()) app->applicationWillEnterForeground();
}

}  // namespace host
