// Engine nodes above the core: menus, frame animation, particle systems in the tree,
// render textures without graphics, and the fade transition.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "tests/harness/GameHarness.h"

using namespace engine;

namespace {

// Puts a blank picture into the texture cache under a key, so sprites and menu items can use that
// key as an image name with no file on disk.
Texture2D* solidTexture(const std::string& key, int w, int h) {
    return Director::instance().textureCache().addImage(key, Image(w, h));
}

// Counts calls, not touches, which shows whether a touch got through to the layer or was kept from
// it.
struct Recorder : Layer {
    int began = 0, ended = 0;
    void touchesBegan(const TouchSet&) override { ++began; }
    void touchesEnded(const TouchSet&) override { ++ended; }
};

// Runs a scene with one listening layer, so a test can tell a claimed touch from one that falls
// through.
class NodesTest : public testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        layer = new Recorder();
        layer->init();
        layer->autorelease();
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        fixture.run(scene);
    }
    // Uses touch id 1 each time, so successive calls describe one finger that goes down, moves and
    // lifts.
    void touch(TouchPhase phase, float x, float y) {
        Director::instance().touchDispatcher().dispatch(
            phase, {{1, Director::instance().convertToUI({x, y})}});
    }
    testing_support::EngineFixture fixture;
    Scene* scene = nullptr;
    Recorder* layer = nullptr;
};

}  // namespace

TEST_F(NodesTest, AMenuClaimsTouchesOnItsItemsAndFiresOnReleaseOverTheSameItem) {
    solidTexture("button", 100, 60);
    std::vector<int> fired;
    auto handler = [&fired](MenuItemImage* sender) { fired.push_back(sender->tag()); };
    MenuItemImage* a = MenuItemImage::create("button", "button", handler);
    MenuItemImage* b = MenuItemImage::create("button", "button", handler);
    a->setTag(1);
    b->setTag(2);
    // The centres end up at x 184 for a (384 - 200) and x 584 for b (384 + 200), which are the
    // points touched below.
    a->setPosition(-200, 0);  // offsets from the window centre (384, 512)
    b->setPosition(200, 0);
    Menu* menu = Menu::create({a, b});
    layer->addChild(menu);

    touch(TouchPhase::Began, 184, 512);  // on a: claimed, the layer hears nothing
    EXPECT_TRUE(a->isSelected());
    // The finger has moved by 6 and 8 units but is still over a, so the release fires it.
    touch(TouchPhase::Ended, 190, 520);
    EXPECT_EQ(fired, std::vector<int>{1});
    EXPECT_EQ(layer->began + layer->ended, 0);

    touch(TouchPhase::Began, 184, 512);  // released elsewhere: nothing fires
    // The menu keeps its claim after the finger has left the item. The layer's count of 2 further
    // down shows that it never heard this touch.
    touch(TouchPhase::Moved, 384, 900);
    touch(TouchPhase::Ended, 384, 900);
    EXPECT_EQ(fired, std::vector<int>{1});

    b->setEnabled(false);
    touch(TouchPhase::Began, 584, 512);  // a disabled item does not claim: the layer hears it
    touch(TouchPhase::Ended, 584, 512);
    a->setVisible(false);
    touch(TouchPhase::Began, 184, 512);
    touch(TouchPhase::Ended, 184, 512);
    EXPECT_EQ(fired, std::vector<int>{1});
    // One touch on the disabled b and one on the hidden a; the claimed touches before them are not
    // in the count.
    EXPECT_EQ(layer->began, 2);
    EXPECT_EQ(layer->ended, 2);

    a->setVisible(true);
    menu->setVisible(false);  // a hidden menu takes nothing
    touch(TouchPhase::Began, 184, 512);
    touch(TouchPhase::Ended, 184, 512);
    EXPECT_EQ(fired, std::vector<int>{1});
}

TEST_F(NodesTest, MenuItemImagesCanBeChangedLater) {
    solidTexture("on", 10, 10);
    solidTexture("off", 20, 20);
    MenuItemImage* item = MenuItemImage::create("on", "on", [](MenuItemImage*) {});
    EXPECT_EQ(item->imageFile(), "on");
    item->setNormalImage("off");
    item->setSelectedImage("off");
    EXPECT_EQ(item->imageFile(), "off");
    // The size follows the new normal picture, from 10 by 10 to 20 by 20.
    EXPECT_EQ(item->contentSize(), Size(20, 20));
}

TEST_F(NodesTest, FrameAnimationShowsEachPictureForItsDelay) {
    std::vector<Texture2D*> frames = {solidTexture("f1", 4, 4), solidTexture("f2", 4, 4),
                                      solidTexture("f3", 4, 4)};
    Sprite* s = Sprite::createWithTexture(frames[0]);
    layer->addChild(s);
    s->runAction(RepeatForever::create(Animate::createWithTextures(frames, 0.05f)));
    std::vector<std::string> seen;
    // One step is 1/60 s, so a picture lasts three steps. The third step reaches 0.05 s and
    // already shows f2, which is why f1 is seen twice in the first round and three times in the
    // next.
    for (int i = 0; i < 12; ++i) {
        fixture.step(1);
        seen.push_back(s->imageFile());
    }
    // Three frames a picture, then round again.
    EXPECT_EQ(seen, (std::vector<std::string>{"f1", "f1", "f2", "f2", "f2", "f3", "f3", "f3", "f1",
                                              "f1", "f1", "f2"}));
}

// Emission of 50 a second for 0.2 s makes about ten particles, under the limit of 20. The last is
// born near 0.2 s and lives 0.5 s, so the system is due to empty near 0.7 s, between the checks at
// 0.6 s and 0.8 s.
TEST_F(NodesTest, AFiniteParticleSystemRemovesItselfOnceItsLastParticleDied) {
    testing_support::TempDir dir;
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the particle system loads it.
    std::ofstream(dir.path() + "/burst.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
           "<key>duration</key><real>0.2</real><key>maxParticles</key><real>20</real>"
           "<key>particleLifespan</key><real>0.5</real><key>emissionRate</key><real>50</real>"
           "<key>speed</key><real>40</real><key>startParticleSize</key><real>8</real>"
           "</dict></plist>";
    std::ofstream(dir.path() + "/broken.plist") << "<plist><dict><key>duration";
    Director::instance().files().setAssetRoot(dir.path());

    // Held by a RefPtr because the system takes itself out of the tree during the test and its
    // parent is read afterwards.
    RefPtr<ParticleSystem> burst = ParticleSystem::create("burst.plist");
    ParticleSystem* broken = ParticleSystem::create("broken.plist");
    layer->addChild(burst.get());
    layer->addChild(broken);
    fixture.step(6);
    EXPECT_GT(burst->particleCount(), 0u);
    fixture.step(30);  // 0.6 s: emission over, the last ones still alive
    EXPECT_EQ(burst->parent(), layer);
    fixture.step(12);  // 0.8 s: all dead
    EXPECT_EQ(burst->parent(), nullptr);
    // A broken file draws nothing and stays where the game put it.
    EXPECT_EQ(broken->parent(), layer);
    EXPECT_EQ(broken->particleCount(), 0u);
    EXPECT_FALSE(fixture.logs().empty());
}

TEST_F(NodesTest, RenderTextureWithoutGraphicsStillSavesIntoTheWritableDirectory) {
    testing_support::TempDir dir;
    Director::instance().files().setWritableDir(dir.path());
    std::vector<std::string> written;
    // The callback captures a local vector by reference, so it is cleared at the end, before the
    // vector goes out of scope.
    Director::instance().files().setWriteObserver(
        [&](const std::string& n) { written.push_back(n); });
    RenderTexture* rt = RenderTexture::create(64, 32);
    rt->begin();
    rt->drawNode(*layer);
    rt->end();
    EXPECT_TRUE(rt->saveToFile("Image_Save.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/Image_Save.png"));
    EXPECT_EQ(written, std::vector<std::string>{"Image_Save.png"});
    // A name that climbs out of the writable directory is refused.
    EXPECT_FALSE(rt->saveToFile("../escape.png"));
    // The directory does not exist, so the same name that was saved before now fails.
    Director::instance().files().setWritableDir(dir.path() + "/missing");
    EXPECT_FALSE(rt->saveToFile("Image_Save.png"));  // a failed save says so, once
    Director::instance().files().setWriteObserver({});
}

TEST_F(NodesTest, AFadeIgnoresInputUntilTheOldSceneIsFreedAtHalfTime) {
    Scene* next = Scene::create();
    auto* nextLayer = new Recorder();
    nextLayer->init();
    nextLayer->autorelease();
    nextLayer->setTouchEnabled(true);
    next->addChild(nextLayer);
    // Keeps the old scene alive past the change, so its state and count can still be read.
    RefPtr<Scene> old = scene;
    Director::instance().replaceSceneWithFade(next, 1.0f);
    fixture.step(1);
    EXPECT_TRUE(Director::instance().inTransition());
    EXPECT_EQ(Director::instance().runningScene(), next);
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Ended, 100, 100);
    EXPECT_EQ(layer->began + nextLayer->began, 0);
    EXPECT_TRUE(old->isRunning());
    // 31 steps are just over 0.5 s, half of the 1 s fade.
    fixture.step(30);
    EXPECT_FALSE(old->isRunning());  // gone once the screen is black
    EXPECT_TRUE(Director::instance().inTransition());
    touch(TouchPhase::Began, 100, 100);  // the new scene, fading in, hears it
    touch(TouchPhase::Ended, 100, 100);
    EXPECT_EQ(nextLayer->began, 1);
    EXPECT_EQ(layer->began, 0);
    // 61 steps in all, just past the end of the fade.
    fixture.step(30);
    EXPECT_FALSE(Director::instance().inTransition());
    touch(TouchPhase::Began, 100, 100);
    // One touch heard while fading in and one after the fade; those sent in the first half are not
    // made up for later.
    EXPECT_EQ(nextLayer->began, 2);
    EXPECT_EQ(old->refCount(), 1u);  // only this test holds it now
}

TEST_F(NodesTest, ASceneReplacedInTheSecondHalfOfAFadeEndsTheFade) {
    RefPtr<Scene> fading(Scene::create());
    Director::instance().replaceSceneWithFade(fading.get(), 1.0f);
    // 40 steps are about 0.67 s, so the first scene is already gone and the new one is fading in.
    fixture.step(40);
    ASSERT_TRUE(Director::instance().inTransition());
    Scene* last = Scene::create();
    Director::instance().replaceScene(last);
    fixture.step(1);
    EXPECT_FALSE(Director::instance().inTransition()) << "nothing left pointing at the freed";
    EXPECT_EQ(Director::instance().runningScene(), last);
    EXPECT_FALSE(fading->isRunning());
    // The fade and the director have let go of the scene; the one reference left is this test's
    // RefPtr.
    EXPECT_EQ(fading->refCount(), 1u);
}
