#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Random.h"
#include "engine/director/Scheduler.h"
#include "engine/director/View.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

class GLRenderer;
class Renderer;
struct Viewport;
class Scene;
class TextureCache;

// The one place that owns the frame loop and the engine's services. One frame: switch to a
// pending scene, step actions and the scheduler, draw, drain the autorelease pool.
class Director {
public:
    static Director& instance();

    // The host's surface. The shared view exists from the start; attaching it makes it the
    // director's (the native entry tells a first start from a restart by this).
    View& sharedView() { return sharedView_; }
    void setOpenGLView(View* view) { view_ = view; }
    View* openGLView() const { return view_; }
    Size winSize() const { return sharedView_.visibleSize(); }
    Size winSizeInPixels() const { return sharedView_.frameSize(); }
    Vec2 convertToGL(Vec2 view) const { return sharedView_.convertToGL(view); }
    Vec2 convertToUI(Vec2 gl) const { return sharedView_.convertToUI(gl); }

    void runWithScene(Scene* scene);
    // The switch happens at the start of the next frame.
    void replaceScene(Scene* scene);
    // The same through black: the old scene fades out in the first half, the new one in
    // during the second. Input is ignored in the first half only, while both scenes exist.
    void replaceSceneWithFade(Scene* scene, float seconds);
    bool inTransition() const { return transition_.in != nullptr; }
    // Streaming (for interactive hosts; off keeps every run frame-exact): a new scene's
    // pictures are decoded on worker threads while the old scene goes on showing, without
    // input, and are uploaded a few milliseconds a frame; the switch comes once they are all
    // on the GPU. Pictures asked for at any other time are whole before the next frame.
    void setStreamingLoads(bool on);
    // True once a host has said either way (the native entry then keeps its choice).
    bool streamingLoadsChosen() const { return streamingChosen_; }
    bool waitingForPictures() const;
    Scene* runningScene() const { return running_; }
    Scene* nextScene() const { return next_; }

    void mainLoop(float dt);
    // Runs once a frame after the scheduler, whichever scene runs (work that outlives a
    // screen, as files written in the background). Cleared by reset().
    void setFrameTask(std::function<void()> task) { frameTask_ = std::move(task); }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool displayStats() const { return displayStats_; }
    uint64_t frames() const { return frames_; }
    double totalTime() const { return totalTime_; }

    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actionManager() { return *actions_; }
    TouchDispatcher& touchDispatcher() { return touches_; }
    KeypadDispatcher& keypadDispatcher() { return keypad_; }
    FileSystem& files() { return files_; }
    Random& random() { return random_; }
    AudioEngine& audio();
    void setAudio(std::unique_ptr<AudioEngine> audio);
    TextureCache& textureCache();
    Renderer* renderer() const;
    GLRenderer* glRenderer() const { return gl_.get(); }

    // Graphics. A host with a GL context says so before the game starts; the native entry
    // then starts the renderer. Without it the game runs the same, drawing nothing.
    void setGraphicsAvailable(bool available) { graphicsAvailable_ = available; }
    bool graphicsAvailable() const { return graphicsAvailable_; }
    // Where frames go: framebuffer 0 is the default one; the viewport is in its pixels
    // (a zero-sized viewport fills the whole framebuffer).
    void setScreen(unsigned framebuffer, int width, int height, int vx = 0, int vy = 0, int vw = 0,
                   int vh = 0);
    void startGraphics();
    // After the host made a new GL context: everything on the GPU is made again.
    void restoreGraphics();
    // Before the context may be lost: render textures keep their pixels in memory.
    void graphicsEnteringBackground();
    // Told every time a new scene becomes the running one.
    void setSceneObserver(std::function<void(Scene*)> observer) {
        sceneObserver_ = std::move(observer);
    }

    // The picture set (see TextureCache): 1 or 2 forces one, 0 (the default) lets
    // chooseAssetSet() pick. The device's memory helps it pick (0: unknown).
    void setAssetScale(int scale) { forcedAssetScale_ = scale; }
    void setDeviceMemory(int megabytes) { deviceMemoryMB_ = megabytes; }
    // Picks the set once, from the surface's pixels against the design (so after the design
    // resolution is set and before the first picture loads). Later calls keep the choice.
    void chooseAssetSet();
    int assetScale() const;

    // Ends the running scene, frees every node and resets the services, as at process start.
    void reset();

private:
    Director();
    ~Director();
    void setNextScene();
    void drawFrame();
    void advanceTransition(float dt);
    void endScene(Scene* scene);
    void stepAsideIfLoadingStalls();
    void applyScreen();
    Viewport screenViewport() const;

    View sharedView_;
    View* view_ = nullptr;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    TouchDispatcher touches_;
    KeypadDispatcher keypad_;
    FileSystem files_;
    Random random_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<GLRenderer> gl_;
    bool graphicsAvailable_ = false;
    struct Screen {
        unsigned framebuffer = 0;
        int width = 0, height = 0, vx = 0, vy = 0, vw = 0, vh = 0;
    } screen_;
    std::function<void(Scene*)> sceneObserver_;
    std::function<void()> frameTask_;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    float nextFade_ = 0;
    struct Transition {
        Scene* in = nullptr;
        Scene* out = nullptr;
        float duration = 0;
        double elapsed = 0;
    } transition_;
    Node* fadeCurtain_ = nullptr;
    bool streamingChosen_ = false;
    int forcedAssetScale_ = 0;
    int deviceMemoryMB_ = 0;
    bool assetSetChosen_ = false;
    bool animating_ = true;
    bool displayStats_ = false;
    bool sceneChanged_ = false;
    // While a switch waits: the pictures it still waited for, and when the last one came.
    bool waitStarted_ = false;
    size_t waitLeft_ = 0;
    std::chrono::steady_clock::time_point lastArrival_;
    double interval_ = 1.0 / 60;
    uint64_t frames_ = 0;
    double totalTime_ = 0;
};

}  // namespace engine
