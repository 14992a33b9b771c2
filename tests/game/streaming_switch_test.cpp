// With pictures streamed, a chosen screen comes only once all its pictures are on the GPU;
// meanwhile the old one shows on and takes no input, and nothing is lost if the player or the
// phone does something else in between.
#include <sched.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/game/AllScreens.h"
#include "tests/game/GameTest.h"

using namespace engine;

namespace {

class StreamingSwitchTest : public GameTest {
protected:
    void SetUp() override {
        launch(1, true);
        ASSERT_NE(Director::instance().glRenderer(), nullptr) << "no EGL context";
        Director::instance().setStreamingLoads(true);
        Director::instance().replaceScene(Level_Screen::scene());
        game->advance(1.0);
        ASSERT_EQ(game->scenesEntered().back(), "Level_Screen");
    }
    TextureCache& cache() { return Director::instance().textureCache(); }
    // Frames until `name` is the running screen. Pictures come as fast as the machine lets
    // them, so the bound is the clock's (a generous one), never a count of frames.
    int framesUntil(const std::string& name,
                    std::chrono::seconds limit = std::chrono::seconds(60)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        int frames = 0;
        while (game->scenesEntered().back() != name &&
               std::chrono::steady_clock::now() < deadline) {
            game->step();
            ++frames;
        }
        return frames;
    }
    static int blankSprites(const Node& node) {
        int blank = 0;
        if (auto* sprite = dynamic_cast<const Sprite*>(&node))
            blank += sprite->texture() && sprite->texture()->glName() == 0;
        for (const Node* child : node.children()) blank += blankSprites(*child);
        return blank;
    }
};

TEST_F(StreamingSwitchTest, TheOldScreenShowsOnWithoutInputUntilTheNewOneIsWhole) {
    for (const auto& [name, make] : AllScreens()) {
        if (name == "Level_Screen") continue;
        SCOPED_TRACE(name);
        Director::instance().replaceScene(make());
        game->step();
        size_t sounds = game->effectsPlayed().size();
        bool waited = cache().loading();
        // An activity's page of several megabytes takes longer than a frame; the smaller
        // screens' pictures may not.
        if (name == "Spa_View" || name == "Mackup_view" || name == "DressUp_View") {
            EXPECT_TRUE(waited) << "its pictures are still on their way";
        }
        if (waited) {
            EXPECT_EQ(game->scenesEntered().back(), "Level_Screen");
            if (Node* house = game->find("Makeup_Home")) {
                Vec2 p = house->convertToWorldSpace(
                    {house->contentSize().width / 2, house->contentSize().height / 2});
                game->tap(p.x, p.y);  // the player already chose: this goes nowhere
            }
        }
        int frames = framesUntil(name);
        ASSERT_EQ(game->scenesEntered().back(), name);
        if (waited) {
            EXPECT_GT(frames, 0);
        }
        EXPECT_FALSE(cache().loading());
        EXPECT_EQ(blankSprites(*game->scene()), 0) << "every picture is up when it shows";
        EXPECT_EQ(game->effectsPlayed().size(), sounds);

        Director::instance().replaceScene(Level_Screen::scene());
        framesUntil("Level_Screen");
        game->advance(1.0);
    }
}

TEST_F(StreamingSwitchTest, ALaterChoiceWinsAndTheEarlierIsDropped) {
    Director::instance().replaceScene(Spa_View::scene());
    game->step();
    Director::instance().replaceScene(Mackup_view::scene());
    framesUntil("Mackup_view");
    ASSERT_EQ(game->scenesEntered().back(), "Mackup_view");
    EXPECT_EQ(std::count(game->scenesEntered().begin(), game->scenesEntered().end(), "Spa_View"),
              0);
    EXPECT_EQ(blankSprites(*game->scene()), 0);
}

TEST_F(StreamingSwitchTest, BackgroundAndALostContextWhileWaiting) {
    Director::instance().replaceScene(DressUp_View::scene());
    game->step();
    game->background();
    game->loseContext();
    game->foreground();
    framesUntil("DressUp_View");
    ASSERT_EQ(game->scenesEntered().back(), "DressUp_View");
    EXPECT_EQ(blankSprites(*game->scene()), 0);
    // And the game may end while a screen is on its way (nothing leaks, nothing hangs).
    Director::instance().replaceScene(Spa_View::scene());
    game->step();
}

// Every core spinning at the game's own priority: the loaders still get their share, and the
// frame loop steps aside for them while it waits. (Loaders at idle priority took 40 s here on
// two cores, against 2 s.)
TEST_F(StreamingSwitchTest, AScreenArrivesWithEveryCoreBusy) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> spinners;
    cpu_set_t cores;
    int busy = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 2;
    for (int i = 0; i < busy; ++i)
        spinners.emplace_back([&] {
            while (!stop.load(std::memory_order_relaxed)) {
            }
        });
    Director::instance().replaceScene(Spa_View::scene());
    framesUntil("Spa_View", std::chrono::seconds(30));
    stop = true;
    for (std::thread& t : spinners) t.join();
    ASSERT_EQ(game->scenesEntered().back(), "Spa_View");
    EXPECT_EQ(blankSprites(*game->scene()), 0);
}

}  // namespace
