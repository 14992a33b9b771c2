// A page still downloading the menu's later flower frames: the menu comes without them, its
// flowers wait on their first frame, and dance through every frame once the page is here.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/game/GameTest.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Runs the real menu from a mirror of the asset folder while one atlas page is said to be still on
// its way. The page's file is in the folder all along: what holds it back is the arrivals
// callback, which answers from the onItsWay set, so emptying that set is the arrival. The test
// then steps the game until the flowers have shown all their frames.
constexpr const char* kLaterPage = "atlas-menu-later-0.png";

// The asset folder as the page's is: every file, and the sizes of those on their way.
void mirrorAssets(const fs::path& to) {
    for (const auto& entry : fs::directory_iterator(SALON_ASSET_DIR))
        fs::create_symlink(entry.path(), to / entry.path().filename());
    std::ifstream index(fs::path(SALON_ASSET_DIR) / "atlases.txt");
    std::string line;
    while (std::getline(index, line)) {
        std::istringstream fields(line);
        std::string frame, page, width, height;
        std::getline(fields, frame, '\t');
        std::getline(fields, page, '\t');
        std::getline(fields, width, '\t');
        std::getline(fields, height, '\t');
        // The first row that names the page is enough for its size. If none does, sizes.txt is not
        // written here and the test stops at its first assertion.
        if (page == kLaterPage) {
            std::ofstream(to / "sizes.txt") << page << '\t' << width << '\t' << height << '\n';
            return;
        }
    }
}

TEST(MenuArrivalsTest, TheMenuComesBeforeItsLaterFlowersAndTheyDanceOnceHere) {
    testing_support::TempDir dir;
    mirrorAssets(dir.path());
    ASSERT_TRUE(fs::exists(fs::path(dir.path()) / "sizes.txt")) << "no page " << kLaterPage;
    testing_support::GameHarness::Options options;
    options.graphics = true;
    options.assetRoot = dir.path();
    std::set<std::string> onItsWay = {kLaterPage};  // outlives the game, which asks it
    testing_support::GameHarness game(host::gameEntry(), options);
    game.start();
    ASSERT_NE(Director::instance().glRenderer(), nullptr) << "no EGL context";
    Director& director = Director::instance();
    director.setStreamingLoads(true);
    director.files().setArrivals([&](const std::string& name) { return onItsWay.count(name) > 0; });

    auto onMenu = [&] {
        return !game.scenesEntered().empty() && game.scenesEntered().back() == "MainScreen";
    };
    // The limit is on the clock rather than on frames, so a menu that never comes fails after 60
    // seconds instead of hanging the test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!onMenu() && std::chrono::steady_clock::now() < deadline) game.step();
    ASSERT_TRUE(onMenu()) << "the menu waited for the page";
    auto* flowers = dynamic_cast<Sprite*>(game.find("Main_Anim"));
    ASSERT_NE(flowers, nullptr);
    game.advance(0.5);
    EXPECT_EQ(flowers->imageFile(), "Main_Animation1.png") << "held on its first frame";
    EXPECT_NE(flowers->texture()->glName(), 0u);

    onItsWay.clear();
    std::set<std::string> seen;
    // A set counts a repeated frame once, so the loop ends when 24 different pictures have shown,
    // or after 600 steps if they do not.
    for (int frame = 0; frame < 600 && seen.size() < 24; ++frame) {
        game.step();
        EXPECT_NE(flowers->texture()->glName(), 0u) << "blank at " << flowers->imageFile();
        seen.insert(flowers->imageFile());
    }
    EXPECT_EQ(seen.size(), 24u);
    EXPECT_FALSE(director.textureCache().loading());
    // The director outlives this test and the callback refers to a local set, so it is taken off
    // before that set goes.
    director.files().setArrivals({});
}

}  // namespace
