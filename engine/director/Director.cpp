#include "engine/director/Director.h"

#include <GLES2/gl2.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>

#include "engine/base/Log.h"
#include "engine/director/SideBands.h"
#include "engine/render/AssetSet.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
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
    nextFade_ = 0;
}

void Director::replaceSceneWithFade(Scene* scene, float seconds) {
    replaceScene(scene);
    nextFade_ = seconds > 0 ? seconds : 0;
}

void Director::setStreamingLoads(bool on) {
    streamingChosen_ = true;
    textureCache().setStreaming(on);
}

bool Director::waitingForPictures() const {
    // With nothing on screen yet there is nothing to show meanwhile.
    return next_ && running_ && gl_ && textures_ && textures_->streaming() && textures_->loading();
}

void Director::endScene(Scene* scene) {
    scene->onExit();
    scene->cleanup();
    scene->release();
}

void Director::advanceTransition(float dt) {
    Transition& t = transition_;
    t.elapsed += dt;
    double half = t.duration / 2;
    // The outgoing scene is shown until the screen is black, then freed; from then on the
    // incoming one is all there is, and takes input.
    if (t.out && t.elapsed >= half) {
        endScene(t.out);
        t.out = nullptr;
        sceneChanged_ = true;  // its textures may go now
        touches_.setEnabled(true);
        keypad_.setEnabled(true);
    }
    if (t.elapsed < t.duration) return;
    t = Transition();
    touches_.setEnabled(true);
    keypad_.setEnabled(true);
}

void Director::setNextScene() {
    Scene* old = running_;
    running_ = next_;
    next_ = nullptr;
    // A new screen starts with no finger down and no stale claims.
    touches_.reset();
    touches_.setEnabled(true);
    keypad_.setEnabled(true);
    if (transition_.in) {  // a fade replaced before its end: drop what it still showed
        if (transition_.out) endScene(transition_.out);
        transition_ = Transition();
        touches_.setEnabled(true);
        keypad_.setEnabled(true);
    }
    if (old && nextFade_ > 0) {
        transition_ = {running_, old, nextFade_, 0};
        touches_.setEnabled(false);
        keypad_.setEnabled(false);
    } else if (old) {
        endScene(old);
    }
    nextFade_ = 0;
    // The canvas takes the shape the new screen was laid out for.
    sharedView_.setCanvasShape(running_->layoutShape());
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    sceneChanged_ = true;
    if (sceneObserver_) sceneObserver_(running_);
}

void Director::stepAsideIfLoadingStalls() {
    // The loaders run below the frames. Where frames take all the processor no picture comes,
    // and the frame loop then steps aside for a moment each frame, the GPU drawing meanwhile;
    // where pictures keep coming, waiting would only make the frames longer.
    constexpr auto kStalled = std::chrono::milliseconds(50);
    constexpr auto kStepAside = std::chrono::milliseconds(4);
    auto now = std::chrono::steady_clock::now();
    size_t left = textures_->picturesLoading();
    if (!waitStarted_ || left < waitLeft_) lastArrival_ = now;
    waitStarted_ = true;
    waitLeft_ = left;
    if (now - lastArrival_ < kStalled) return;
    gl_->startDrawing();
    textures_->awaitProgress(kStepAside);
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    if (next_ && !waitingForPictures()) setNextScene();
    if (next_) {  // the old scene shows on, but the player already chose to leave it
        touches_.setEnabled(false);
        keypad_.setEnabled(false);
    }
    ++frames_;
    totalTime_ += dt;
    actions_->update(dt);
    scheduler_->update(dt);
    if (frameTask_) frameTask_();
    if (transition_.in) advanceTransition(dt);
    if (audio_) audio_->update();
    if (gl_ && running_) drawFrame();
    if (waitingForPictures())
        stepAsideIfLoadingStalls();
    else
        waitStarted_ = false;
    AutoreleasePool::instance().drain();
    if (sceneChanged_) {
        sceneChanged_ = false;
        if (textures_) textures_->removeUnusedTextures();
    }
}

void Director::setScreen(unsigned framebuffer, int width, int height, int vx, int vy, int vw,
                         int vh) {
    screen_ = {framebuffer, width, height, vx, vy, vw, vh};
    applyScreen();
}

Viewport Director::screenViewport() const {
    // The host's frame (its viewport, else the whole screen) and the view's canvas in it,
    // measured from the frame's top; GL counts rows from the bottom.
    Viewport frame{screen_.vx, screen_.vy, screen_.vw, screen_.vh};
    if (frame.width <= 0 || frame.height <= 0) {
        frame = {0, 0, screen_.width, screen_.height};
        if (frame.width <= 0 || frame.height <= 0)
            frame = {0, 0, static_cast<int>(sharedView_.frameSize().width),
                     static_cast<int>(sharedView_.frameSize().height)};
    }
    Rect c = sharedView_.canvasRect();
    int cw = static_cast<int>(c.size.width), ch = static_cast<int>(c.size.height);
    int cx = static_cast<int>(c.origin.x), cy = static_cast<int>(c.origin.y);
    if (cw <= 0 || ch <= 0) return frame;
    return {frame.x + cx, frame.y + frame.height - cy - ch, cw, ch};
}

void Director::applyScreen() {
    if (!gl_) return;
    int w = screen_.width > 0 ? screen_.width : static_cast<int>(sharedView_.frameSize().width);
    int h = screen_.height > 0 ? screen_.height : static_cast<int>(sharedView_.frameSize().height);
    gl_->setScreen(screen_.framebuffer, w, h, screenViewport());
}

Renderer* Director::renderer() const { return gl_.get(); }

void Director::startGraphics() {
    if (!graphicsAvailable_ || gl_) return;
    // Pictures come and go by the megabyte with every screen, some decoded on one thread and
    // freed on another: big blocks always come from and go back to the system, so no heap
    // keeps them (the default threshold rises to the biggest block freed).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    gl_ = std::make_unique<GLRenderer>(winSize());
    if (!gl_->valid()) {
        warn("graphics: the renderer did not start; the game runs without drawing");
        gl_.reset();
        return;
    }
    textureCache().setGraphicsEnabled(true);
    gl_->setBlankStorage([this](Texture2D* t) { return textureCache().requestBlank(t); },
                         [this] { textureCache().finishLoading(); });
    applyScreen();
}

void Director::chooseAssetSet() {
    if (assetSetChosen_) return;
    assetSetChosen_ = true;
    bool hasLargerSet =
        files_.assetExists("2x/sizes.txt") || files_.assetStillComing("2x/sizes.txt");
    int scale = forcedAssetScale_;
    if (scale == 2 && !hasLargerSet)
        warn("pictures: the set at twice the pixels was asked for, but '%s' has none",
             files_.assetRoot().c_str());
    if (scale == 0 && hasLargerSet && gl_) {
        GLint maxTexture = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
        scale = ChooseAssetScale({winSizeInPixels(), winSize(), maxTexture, deviceMemoryMB_});
        if (scale == 2)
            log("pictures: the set at twice the pixels (the screen shows the design at %.2fx)",
                double(DesignMagnification(winSizeInPixels(), winSize())));
    }
    textureCache().setAssetScale(scale);
}

int Director::assetScale() const { return textures_ ? textures_->assetScale() : 1; }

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
    if (gl_->viewport() != screenViewport()) applyScreen();  // the surface changed shape
    // A few milliseconds a frame for the next scene's pictures, and it stays smooth.
    constexpr double kUploadBudgetMs = 3;
    if (textures_) {
        if (next_) {
            textures_->uploadSome(kUploadBudgetMs);
        } else {
            textures_->finishLoading();
            // What nothing waited for comes in the same few milliseconds, never all at once.
            if (textures_->loadingUnwaited()) textures_->uploadSome(kUploadBudgetMs);
            textures_->upgradeSome(kUploadBudgetMs);
        }
    }
    gl_->beginFrame();
    if (!transition_.in) {
        running_->visit(*gl_, Affine());
        DrawSideBands(*gl_, *running_, 0);
    } else {
        Transition& t = transition_;
        double half = t.duration / 2;
        double blackness = t.elapsed < half ? t.elapsed / half : 1 - (t.elapsed - half) / half;
        (t.out ? t.out : t.in)->visit(*gl_, Affine());
        if (!fadeCurtain_) {
            fadeCurtain_ = LayerColor::create({0, 0, 0, 255});
            fadeCurtain_->retain();
        }
        fadeCurtain_->setContentSize(winSize());
        fadeCurtain_->setOpacity(static_cast<uint8_t>(std::clamp(blackness, 0.0, 1.0) * 255 + 0.5));
        fadeCurtain_->visit(*gl_, Affine());
        DrawSideBands(*gl_, *(t.out ? t.out : t.in), fadeCurtain_->opacity());
    }
    gl_->endFrame();
    if (textures_) textures_->frameSent();
}

void Director::reset() {
    frameTask_ = nullptr;
    if (transition_.out) endScene(transition_.out);
    transition_ = Transition();
    touches_.setEnabled(true);
    keypad_.setEnabled(true);
    if (fadeCurtain_) {
        fadeCurtain_->release();
        fadeCurtain_ = nullptr;
    }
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
    streamingChosen_ = false;
    forcedAssetScale_ = 0;
    deviceMemoryMB_ = 0;
    assetSetChosen_ = false;
    frames_ = 0;
    totalTime_ = 0;
    interval_ = 1.0 / 60;
    random_.reseed(1);
}

}  // namespace engine
