// A small scene that exercises the engine on its own: moving sprites, a tap reaction and
// sounds. The engine's own hosts run it where no game is linked.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "hosts/common/GameEntry.h"
#ifdef SALON_HAS_STRIP_DEMO
#include "hosts/demo/StripDemo.h"
#endif

namespace {

using namespace engine;

// Clips its children to a window rectangle.
class ClipNode : public Node {
public:
    // The constructor is private, so code outside the class gets its nodes here, already
    // autoreleased.
    static ClipNode* create(Rect window) {
        auto* n = new ClipNode(window);
        n->autorelease();
        return n;
    }
    void visit(Renderer& r, const Affine& parentToWorld) override {
        // The rectangle is passed on without applying parentToWorld, so moving this node moves its
        // children but not the window they show through. The pop has to follow the visit, or
        // whatever is drawn later would be clipped as well.
        r.pushScissor(window_);
        Node::visit(r, parentToWorld);
        r.popScissor();
    }

private:
    explicit ClipNode(Rect w) : window_(w) {}
    Rect window_;
};

// The demo's main layer. init builds the whole picture and starts the endless jump; touchesEnded
// later takes over the middle character through girl_, so init must have succeeded before touches
// arrive.
class DemoLayer : public Layer {
public:
    static DemoLayer* create() { return initialized(new DemoLayer()); }

    bool init() override {
        if (!Layer::init()) return false;
        Size win = Director::instance().winSize();
        addChild(LayerColor::create({255, 228, 240, 255}), -1);

        // Sprites in runs of one picture each, so they batch.
        const char* pictures[] = {"Main_Char1.png", "Main_Char2.png", "Main_Char3.png"};
        for (int i = 0; i < 3; ++i) {
            Sprite* s = Sprite::create(pictures[i]);
            s->setName(std::string("Demo_Char") + std::to_string(i + 1));
            s->setScale(0.55f);
            // The three pictures stand at x 140, 380 and 620.
            s->setPosition(140.0f + 240.0f * static_cast<float>(i), 200);
            addChild(s, 1);
            // The middle one is kept for the jump here and for the tap reaction.
            if (i == 1) girl_ = s;
        }
        // Two hops of 60 in 1.2 seconds and a rest of 0.8 make a cycle of 2 seconds. The jump's
        // offset is zero, so she lands where she started and does not drift over the repeats.
        girl_->runAction(RepeatForever::create(
            Sequence::create({JumpBy::create(1.2f, {0, 0}, 60, 2), DelayTime::create(0.8f)})));

        // A stretched nine-slice panel behind a clipped picture.
        NineSliceSprite* panel = NineSliceSprite::create("mackup_panel.png", Rect(40, 40, 52, 400));
        panel->setName("Demo_Panel");
        panel->setContentSize({300, 360});
        panel->setPosition(210, 640);
        addChild(panel, 1);
        NineSliceSprite* bar = NineSliceSprite::create("scrollbar_vertical.png", Rect(5, 5, 1, 1));
        bar->setName("Demo_Bar");
        bar->setContentSize({11, 300});
        bar->setPosition(375, 640);
        addChild(bar, 3);
        // The window spans x 100 to 320 and y 510 to 770, so its centre is (210, 640), the
        // position given to the picture below.
        ClipNode* clip = ClipNode::create(Rect(100, 510, 220, 260));
        clip->setName("Demo_Clip");
        addChild(clip, 2);
        Sprite* big = Sprite::create("Level_background.png");
        big->setName("Demo_Clipped");
        big->setPosition(210, 640);
        big->setScale(0.6f);
        // Added to the clip node rather than the layer, as only the clip node's children are cut
        // to the window.
        clip->addChild(big);

        // A render texture with a painted stroke and an erased hole.
        canvas_ = RenderTexture::create(300, 300);
        canvas_->setName("Demo_Canvas");
        canvas_->setPosition(560, 640);
        addChild(canvas_, 1);
        canvas_->clear(0.85f, 0.75f, 0.95f, 1.0f);
        // The brush is not added to the layer; it serves as a stamp that drawNode paints into the
        // canvas.
        Sprite* brush = Sprite::create("Brush_1.png");
        canvas_->begin();
        for (int i = 0; i < 40; ++i) {
            // Forty stamps 6 apart run from x 40 to 274, and y swings by 90 around 150, so the
            // stamp positions stay within the 300 by 300 canvas.
            brush->setPosition(40.0f + static_cast<float>(i) * 6,
                               60.0f + 90 * std::sin(static_cast<float>(i) * 0.2f) + 90);
            canvas_->drawNode(*brush);
        }
        // These factors drop the brush's colour and multiply what is on the canvas by one minus
        // the brush's alpha, so opaque parts of the brush leave a transparent hole.
        brush->setBlendFunc({blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});
        brush->setScale(2.5f);
        brush->setPosition(210, 210);
        canvas_->drawNode(*brush);
        // Closes the begin above; the stroke and the hole are both drawn between the two calls.
        canvas_->end();

        // Sparkles over everything.
        ParticleSystem* stars = ParticleSystem::create("complete_star_running_particle.plist");
        stars->setName("Demo_Stars");
        stars->setPosition(win.width / 2, 420);
        addChild(stars, 5);

        // Input is turned on last, when girl_ is already set for touchesEnded.
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }

    void touchesEnded(const TouchSet& touches) override {
        // Only the first touch of the set is used. Its view position is converted to GL
        // coordinates and then to this layer's space, because both the burst and the girl are
        // placed as children of the layer.
        Vec2 p =
            convertToNodeSpace(Director::instance().convertToGL(touches.front()->locationInView()));
        Director::instance().audio().playEffect("tap.mp3");
        ParticleSystem* burst = ParticleSystem::create("level_tap.plist");
        burst->setPosition(p);
        addChild(burst, 6);
        // Ends the endless jump, which is not started again, and also any move left from an
        // earlier tap, so that two moves do not pull at her together. The new sequence finishes at
        // rotation 0, which straightens her if a tap cut the last one short.
        girl_->stopAllActions();
        girl_->runAction(Sequence::create(
            {MoveTo::create(0.4f, p), RotateTo::create(0.2f, 10), RotateTo::create(0.2f, 0)}));
    }

    void keyBackClicked() override { Director::instance().audio().playEffect("tap.mp3"); }

private:
    Sprite* girl_ = nullptr;
    RenderTexture* canvas_ = nullptr;
};

// Sets up the view and sound and picks the scene to run, then pauses and resumes the animation,
// music and effects together as the app leaves and returns.
class DemoApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director& d = Director::instance();
        d.setOpenGLView(&d.sharedView());
        // This comes before the scene is made because DemoLayer::init reads the window size, and
        // its fixed positions are laid out for this resolution.
        d.sharedView().setDesignResolution(768, 1024, View::Policy::ExactFit);
        d.audio().playBackgroundMusic("bg.mp3", true);
        d.audio().setBackgroundMusicVolume(0.2f);
        // SALON_DEMO=strip shows the scrolling strip instead of the engine tour.
        const char* which = std::getenv("SALON_DEMO");
        Scene* scene = nullptr;
#ifdef SALON_HAS_STRIP_DEMO
        if (which && std::string(which) == "strip") scene = StripDemoScene();
#endif
        // Reached with no scene when SALON_DEMO is unset or has another value, when the strip is
        // not built in, or when it gave none; the engine tour is then shown.
        if (!scene) {
            (void)which;
            scene = Scene::create();
            scene->addChild(DemoLayer::create());
        }
        d.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        Director::instance().stopAnimation();
        Director::instance().audio().pauseBackgroundMusic();
        Director::instance().audio().pauseAllEffects();
    }
    void applicationWillEnterForeground() override {
        Director::instance().startAnimation();
        Director::instance().audio().resumeBackgroundMusic();
        Director::instance().audio().resumeAllEffects();
    }
};

// Holds the application, made by nativeInit and dropped by the reset in gameEntry; it is null
// before and after.
std::unique_ptr<DemoApplication>& app() {
    static std::unique_ptr<DemoApplication> a;
    return a;
}

void nativeInit(int width, int height) {
    Director& d = Director::instance();
    // applicationDidFinishLaunching sets this view, so once the demo has launched a further call
    // does nothing.
    if (d.openGLView()) return;
    d.sharedView().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    d.startGraphics();
    // Stored before run, so the getter in gameEntry already finds the application while it
    // launches.
    app() = std::make_unique<DemoApplication>();
    app()->run();
}

}  // namespace

namespace host {

GameEntry gameEntry() {
    // The getter gives null until nativeInit has made the application and again after the reset.
    // The look is a constant empty object, so scene lines in a trace carry {}.
    return {nativeInit, [] { return static_cast<engine::Application*>(app().get()); },
            [] { app().reset(); }, [] { return std::string("{}"); }, "Salon engine demo"};
}

}  // namespace host
