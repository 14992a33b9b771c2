// A small scene that exercises the engine on its own: moving sprites, a tap reaction and
// sounds. The engine's own hosts run it where no game is linked.
#include <memory>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "hosts/common/GameEntry.h"

namespace {

using namespace engine;

class DemoLayer : public Layer {
public:
    static DemoLayer* create() {
        auto* layer = new DemoLayer();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    bool init() override {
        if (!Layer::init()) return false;
        Size win = Director::instance().winSize();
        addChild(LayerColor::create({250, 220, 235, 255}), -1);
        star_ = Sprite::create("Main_title.png");
        star_->setName("Demo_Title");
        star_->setPosition(win.width * 0.5f, win.height * 0.7f);
        addChild(star_, 1);
        star_->runAction(RepeatForever::create(Sequence::create(
            {ScaleTo::create(0.6f, 1.1f), ScaleTo::create(0.6f, 1.0f), DelayTime::create(0.4f)})));
        girl_ = Sprite::create("Main_Char2.png");
        girl_->setName("Demo_Girl");
        girl_->setPosition(win.width * 0.5f, win.height * 0.3f);
        addChild(girl_, 2);
        girl_->runAction(RepeatForever::create(
            Sequence::create({JumpBy::create(1.2f, {0, 0}, 60, 2), DelayTime::create(0.8f)})));
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }

    void touchesEnded(const TouchSet& touches) override {
        Vec2 p = convertToNodeSpace(Director::instance().convertToGL(touches.front()->locationInView()));
        Director::instance().audio().playEffect("tap.mp3");
        girl_->stopAllActions();
        girl_->runAction(Sequence::create({MoveTo::create(0.4f, p), RotateTo::create(0.2f, 10),
                                           RotateTo::create(0.2f, 0)}));
    }

    void keyBackClicked() override { Director::instance().audio().playEffect("tap.mp3"); }

private:
    Sprite* star_ = nullptr;
    Sprite* girl_ = nullptr;
};

class DemoApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director& d = Director::instance();
        d.setOpenGLView(&d.sharedView());
        d.sharedView().setDesignResolution(768, 1024, View::Policy::ExactFit);
        d.audio().playBackgroundMusic("bg.mp3", true);
        d.audio().setBackgroundMusicVolume(0.2f);
        Scene* scene = Scene::create();
        scene->addChild(DemoLayer::create());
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

std::unique_ptr<DemoApplication>& app() {
    static std::unique_ptr<DemoApplication> a;
    return a;
}

void nativeInit(int width, int height) {
    Director& d = Director::instance();
    if (d.openGLView()) return;
    d.sharedView().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    app() = std::make_unique<DemoApplication>();
    app()->run();
}

}  // namespace

namespace host {

GameEntry gameEntry() {
    return {nativeInit, [] { return static_cast<engine::Application*>(app().get()); },
            [] { app().reset(); }, [] { return std::string("{}"); }, "Salon engine demo"};
}

}  // namespace host
