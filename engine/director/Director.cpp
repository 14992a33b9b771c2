#include "engine/director/Director.h"

#include "engine/base/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actions_(std::make_unique<ActionManager>()) {}

Director::~Director() { reset(); }

AudioEngine& Director::audio() {
    // Hosts install a backend before the game starts; this keeps a stray call safe.
    if (!audio_) {
        struct NoAudio final : AudioEngine {
            void playBackgroundMusic(const std::string&, bool) override {}
            void stopBackgroundMusic() override {}
            void pauseBackgroundMusic() override {}
            void resumeBackgroundMusic() override {}
            void setBackgroundMusicVolume(float) override {}
            float backgroundMusicVolume() const override { return 0; }
            unsigned playEffect(const std::string&, bool) override { return 0; }
            void stopEffect(unsigned) override {}
            void stopAllEffects() override {}
            void pauseAllEffects() override {}
            void resumeAllEffects() override {}
            void setEffectsVolume(float) override {}
            float effectsVolume() const override { return 0; }
        };
        audio_ = std::make_unique<NoAudio>();
    }
    return *audio_;
}

void Director::setAudio(std::unique_ptr<AudioEngine> audio) { audio_ = std::move(audio); }

TextureCache& Director::textureCache() {
    if (!textures_) textures_ = std::make_unique<TextureCache>(files_);
    return *textures_;
}

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
}

void Director::setNextScene() {
    Scene* old = running_;
    running_ = next_;
    next_ = nullptr;
    // A new screen starts with no finger down and no stale claims.
    touches_.reset();
    if (old) {
        old->onExit();
        old->cleanup();
        old->release();
    }
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    sceneChanged_ = true;
    if (sceneObserver_) sceneObserver_(running_);
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    if (next_) setNextScene();
    ++frames_;
    totalTime_ += dt;
    actions_->update(dt);
    scheduler_->update(dt);
    if (audio_) audio_->update();
    if (gl_ && running_) drawFrame();
    AutoreleasePool::instance().drain();
    if (sceneChanged_) {
        sceneChanged_ = false;
        if (textures_) textures_->removeUnusedTextures();
    }
}

void Director::setScreen(unsigned framebuffer, int width, int height, int vx, int vy, int vw, int vh) {
    screen_ = {framebuffer, width, height, vx, vy, vw, vh};
    applyScreen();
}

void Director::applyScreen() {
    if (!gl_) return;
    int w = screen_.width > 0 ? screen_.width : static_cast<int>(sharedView_.frameSize().width);
    int h = screen_.height > 0 ? screen_.height : static_cast<int>(sharedView_.frameSize().height);
    if (screen_.vw > 0 && screen_.vh > 0) {
        gl_->setScreen(screen_.framebuffer, w, h, {screen_.vx, screen_.vy, screen_.vw, screen_.vh});
    } else {
        gl_->setScreen(screen_.framebuffer, w, h);
    }
}

Renderer* Director::renderer() const { return gl_.get(); }

void Director::startGraphics() {
    if (!graphicsAvailable_ || gl_) return;
    gl_ = std::make_unique<GLRenderer>(winSize());
    if (!gl_->valid()) {
        log("graphics: the renderer did not start; the game runs without drawing");
        gl_.reset();
        return;
    }
    textureCache().setGraphicsEnabled(true);
    applyScreen();
}

void Director::restoreGraphics() {
    if (!gl_) {
        startGraphics();
        return;
    }
    gl_->contextRecreated();
    textureCache().reloadAllTextures();
    applyScreen();
}

void Director::graphicsEnteringBackground() {
    if (gl_) gl_->saveTargets();
}

void Director::drawFrame() {
    if (gl_->designSize() != winSize()) gl_->setDesignSize(winSize());
    gl_->beginFrame();
    running_->visit(*gl_, Affine());
    gl_->endFrame();
}

void Director::reset() {
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (running_) {
        running_->onExit();
        running_->cleanup();
        running_->release();
        running_ = nullptr;
    }
    AutoreleasePool::instance().drain();
    AutoreleasePool::instance().drain();
    touches_.reset();
    textures_.reset();
    audio_.reset();
    gl_.reset();
    graphicsAvailable_ = false;
    screen_ = Screen();
    sceneObserver_ = nullptr;
    view_ = nullptr;
    sharedView_ = View();
    animating_ = true;
    frames_ = 0;
    totalTime_ = 0;
    interval_ = 1.0 / 60;
    random_.reseed(1);
}

}  // namespace engine
