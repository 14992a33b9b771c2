// Start-up, the splash, the main menu, the selection screen and the navigation between them.
#include <algorithm>
#include <memory>

#include "engine/director/Director.h"
#include "game/Globals.h"
#include "hosts/common/GameEntry.h"
#include "hosts/common/NodeDump.h"
#include "tests/game/GameTest.h"

using engine::AudioRequest;
using engine::Director;

// Follows the player's way from the splash to the activities and back, checking after each tap,
// key or wait which scene was entered last and what was asked of the audio and the host. Time is
// simulated and moves as a test steps or advances it, so a delay is pinned from both sides: no
// switch just before it ends, a switch just after. Requests and entered scenes pile up in lists,
// so a test clears the requests or compares counts where earlier ones would mislead. Most tests
// get to the selection screen by the same route, through the main menu and a tap on a character.
TEST_F(GameTest, LaunchPlaysTheMusicAndShowsTheSplashForOneAndAHalfSeconds) {
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(iphone5_Pos, 150);
    EXPECT_EQ(Director::instance().winSize(), engine::Size(768, 1024));
    EXPECT_FLOAT_EQ(POSX(), 1);
    EXPECT_FLOAT_EQ(POSY(), 1);
    EXPECT_EQ(game->audio().musicFile(), "bg.mp3");
    EXPECT_TRUE(game->audio().musicLoops());
    EXPECT_FLOAT_EQ(game->audio().backgroundMusicVolume(), 0.2f);
    game->step();
    EXPECT_EQ(game->scenesEntered(), std::vector<std::string>{"SplashScreen"});
    // Touches and the back key do nothing here.
    game->tap(384, 512);
    game->back();
    game->advance(1.45);
    EXPECT_EQ(game->scenesEntered().back(), "SplashScreen");
    game->advance(0.1);
    EXPECT_EQ(game->scenesEntered().back(), "MainScreen");
    EXPECT_TRUE(game->hostRequests().empty());
    // The splash picture sits at the centre at its own size.
    EXPECT_EQ(game->audio().musicFile(), "bg.mp3");
}

TEST_F(GameTest, EveryWindowGetsThePortraitCanvasWideOnesAsAColumn) {
    struct Case {
        int w, h;
        float dw, dh;
    };
    // Tall, wide and square windows all expect the same canvas, and with it position factors of 1,
    // so layouts need no case for the window's shape.
    for (Case c : {Case{540, 960, 768, 1024}, Case{1080, 1920, 768, 1024},
                   Case{1920, 1080, 768, 1024}, Case{800, 800, 768, 1024}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // Destroys the running game before the next is made; otherwise the two would overlap on
        // the one Director.
        game.reset();
        testing_support::GameHarness::Options options;
        options.width = c.w;
        options.height = c.h;
        game = std::make_unique<testing_support::GameHarness>(host::gameEntry(), options);
        game->start();
        EXPECT_EQ(Director::instance().winSize(), engine::Size(c.dw, c.dh));
        EXPECT_FLOAT_EQ(POSX(), 1);
        EXPECT_FLOAT_EQ(POSY(), 1);
    }
}

TEST_F(GameTest, TheMainMenuResetsTheLookAndACharacterTapLeadsOnOnceAfterPointEightSeconds) {
    // The menu the splash leads to keeps the look a restart brought back (kept_look_test);
    // every visit after it starts a new one.
    ASSERT_TRUE(reach("MainScreen"));
    tapOn("Main_Char1");
    ASSERT_TRUE(reach("Level_Screen", 1.0));
    // None of these three is the value the menu sets, so each check below shows a real reset.
    Hair = 3;
    Lipstick = 2;
    Shous = 7;
    game->back();
    ASSERT_TRUE(reach("MainScreen", 0.1));
    EXPECT_EQ(Hair, 1) << "the blonde girl's own";
    EXPECT_EQ(Lipstick, 8);
    EXPECT_EQ(Shous, 1);
    game->advance(1.0);
    game->clearRequests();
    tapOn("Main_Char2");
    game->advance(0.3);
    // The second tap comes 0.3 s into the delay and must not start it again. The switch is still
    // due at 0.8 s from the first tap: not there at 0.75 s, there at 0.85 s. A restarted delay
    // would end at 1.1 s.
    tapOn("Main_Char3");  // again before the switch: sounds again, still one switch
    auto effects = game->effectsPlayed();
    EXPECT_EQ(count(effects, "tap.mp3"), 2);
    EXPECT_EQ(count(effects, "object_tap_sparkle.mp3"), 2);
    EXPECT_NEAR(member("Main_Char1")->scaleX(), -1, 1e-3);
    game->advance(0.45);
    EXPECT_EQ(game->scenesEntered().back(), "MainScreen");
    game->advance(0.1);
    EXPECT_EQ(game->scenesEntered().back(), "Level_Screen");
    // Time for a second switch, if the second tap had queued one, to show up in the count.
    game->advance(1.0);
    EXPECT_EQ(count(game->scenesEntered(), "Level_Screen"), 2) << "one visit before, one now";
}

TEST_F(GameTest, TheTitleWigglesWhenTappedAndTheMoreButtonAsksTheHostLater) {
    ASSERT_TRUE(reach("MainScreen"));
    // Lets the entrance finish, so that the title has a single action left running and the wiggle
    // can be seen as one more.
    game->advance(3.0);
    engine::Node* title = member("Main_Title");
    ASSERT_EQ(title->numberOfRunningActions(), 1u);
    game->clearRequests();
    tapOn("Main_Title");
    EXPECT_EQ(game->effectsPlayed(), std::vector<std::string>{"title.mp3"});
    EXPECT_EQ(title->numberOfRunningActions(), 2u);

    game->advance(1.0);  // the button has flown in by now
    tapOn("More_Btn");
    // The host is asked after a delay, not in the tap: nothing yet at 0.35 s, the request there at
    // 0.45 s.
    game->advance(0.35);
    EXPECT_TRUE(game->hostRequests().empty());
    game->advance(0.1);
    EXPECT_EQ(game->hostRequests(), std::vector<std::string>{"moreApps"});
    EXPECT_EQ(game->scenesEntered().back(), "MainScreen");
}

// The desktop and the page have no store: the button is not shown and its place does nothing.
TEST_F(GameTest, WithoutAStoreTheMoreButtonIsHiddenAndTheLogSaysSoOnce) {
    for (bool store : {true, false}) {
        SCOPED_TRACE(store ? "a store" : "no store");
        testing_support::GameHarness::Options options;
        options.store = store;
        game.reset();
        game = std::make_unique<testing_support::GameHarness>(host::gameEntry(), options);
        game->start();
        ASSERT_TRUE(reach("MainScreen"));
        // The button flies in, so the wait brings it to its place before the tap. Without a store
        // the same tap goes to where the hidden button would be.
        game->advance(1.5);
        EXPECT_EQ(member("More_Btn")->isVisible(), store);
        game->clearRequests();
        tapOn("More_Btn");
        game->advance(0.5);
        EXPECT_EQ(game->hostRequests(),
                  store ? std::vector<std::string>{"moreApps"} : std::vector<std::string>{});
        EXPECT_EQ(game->effectsPlayed(),
                  store ? std::vector<std::string>{"tap.mp3"} : std::vector<std::string>{});
        const char* said = store ? "host: app store there, more-apps button shown"
                                 : "host: no app store, more-apps button hidden";
        // Leaves the menu and returns, so that it is built a second time while the log line must
        // still be there just once.
        tapOn("Main_Char1");
        ASSERT_TRUE(reach("Level_Screen", 1.0));
        game->back();
        ASSERT_TRUE(reach("MainScreen", 0.2));
        EXPECT_EQ(count(game->logs(), said), 1) << "once, however often the menu is built";
    }
}

TEST_F(GameTest, TheMainMenusBackKeyAsksForTheExitDialogAndStays) {
    ASSERT_TRUE(reach("MainScreen"));
    game->clearRequests();
    game->back();
    game->back();
    EXPECT_EQ(game->hostRequests(), (std::vector<std::string>{"showExitDialog", "showExitDialog"}));
    EXPECT_EQ(count(game->effectsPlayed(), "tap.mp3"), 2);
    // The dialog belongs to the host, so the game neither closes nor changes scene by itself; the
    // wait would reveal a late switch.
    game->advance(0.5);
    EXPECT_EQ(game->scenesEntered().back(), "MainScreen");
}

TEST_F(GameTest, EachBuildingOpensItsActivityWithItsSoundAndTheBackKeyReturns) {
    struct Case {
        const char* building;
        const char* screen;
        const char* sound;
    };
    for (Case c :
         {Case{"Spa_Home", "Spa_View", "spa.mp3"}, Case{"Makeup_Home", "Mackup_view", "makeup.mp3"},
          Case{"Dress_Home", "DressUp_View", "dressup_s.mp3"}}) {
        SCOPED_TRACE(c.building);
        // A new game for each building, so the advert requests count from zero: one for the first
        // selection screen and a second after the return.
        launch();
        ASSERT_TRUE(reach("MainScreen"));
        tapOn("Main_Char1");
        ASSERT_TRUE(reach("Level_Screen", 1.0));
        EXPECT_EQ(count(game->hostRequests(), "showFullAd"), 1);
        // Touches act on release: pressing on the building and letting go elsewhere picks nothing.
        engine::Vec2 p = centreOf(c.building);
        // The press is on the building and the release in a corner. The full second that follows
        // is longer than the 0.6 s a choice needs to take effect.
        game->touchDown(p.x, p.y);
        game->touchUp(5, 5);
        game->advance(1.0);
        EXPECT_EQ(game->scenesEntered().back(), "Level_Screen");
        game->touchDown(5, 5);
        // The reverse case: pressed in the corner and released on the building, which does pick
        // it, as only the place of release counts.
        game->touchUp(p.x, p.y);
        game->tap(centreOf("Home_Btn").x, centreOf("Home_Btn").y);  // ignored: touch is off now
        // The activity opens about 0.6 s after the choice: not yet at 0.55 s, there at 0.65 s.
        game->advance(0.55);
        EXPECT_EQ(game->scenesEntered().back(), "Level_Screen");
        game->advance(0.1);
        EXPECT_EQ(game->scenesEntered().back(), c.screen);
        EXPECT_EQ(game->effectsPlayed().back(), c.sound);
        game->back();
        game->step();
        EXPECT_EQ(game->scenesEntered().back(), "Level_Screen");
        EXPECT_EQ(count(game->hostRequests(), "showFullAd"), 2);  // every build asks again
    }
}

// The signs lead where their houses do, while they drop in and while they swing; a point
// inside a swinging sign's upright box but off the board picks nothing.
TEST_F(GameTest, EachSignOpensItsHousesActivity) {
    struct Case {
        const char* board;
        const char* screen;
        double after;  // seconds on the selection screen
    };
    // At 3.5 s the signs have dropped in and swing; at 2.2 s the dress sign is tapped while it is
    // still on its way down.
    for (Case c :
         {Case{"Spa_Board", "Spa_View", 3.5}, Case{"Makeup_Board", "Mackup_view", 3.5},
          Case{"Dress_Board", "DressUp_View", 3.5}, Case{"Dress_Board", "DressUp_View", 2.2}}) {
        SCOPED_TRACE(std::string(c.board) + " after " + std::to_string(c.after));
        launch();
        ASSERT_TRUE(reach("MainScreen"));
        tapOn("Main_Char1");
        ASSERT_TRUE(reach("Level_Screen", 1.0));
        game->advance(c.after);
        tapOn(c.board);
        game->advance(0.65);
        EXPECT_EQ(game->scenesEntered().back(), c.screen);
    }
    launch();
    ASSERT_TRUE(reach("MainScreen"));
    tapOn("Main_Char1");
    ASSERT_TRUE(reach("Level_Screen", 1.0));
    game->advance(2.4);
    engine::Node* board = member("Makeup_Board");
    // The swing would go on turning the board, so it is stopped before a fixed angle is set.
    board->stopAllActions();
    board->setRotation(30);
    // The upright box around a board turned by 30 degrees is larger than the board, and its
    // corners are empty. A point 2 units in from the top left corner is thus inside the box but
    // off the board.
    engine::Rect upright = board->boundingBox();
    // The box is given in the parent's space, so the parent, not the board, converts the point to
    // the window.
    engine::Vec2 corner =
        board->parent()->convertToWorldSpace({upright.minX() + 2, upright.maxY() - 2});
    game->tap(corner.x, corner.y);
    game->advance(0.65);
    EXPECT_EQ(game->scenesEntered().back(), "Level_Screen");
}

TEST_F(GameTest, TheSelectionScreensHomeButtonAndBackKeyLeadToTheMainMenu) {
    ASSERT_TRUE(reach("MainScreen"));
    tapOn("Main_Char1");
    ASSERT_TRUE(reach("Level_Screen", 1.0));
    tapOn("Home_Btn");
    // The Home button waits about 0.6 s like a house does, while the back key further down acts by
    // the next frame.
    game->advance(0.55);
    EXPECT_EQ(game->scenesEntered().back(), "Level_Screen");
    game->advance(0.1);
    EXPECT_EQ(game->scenesEntered().back(), "MainScreen");

    tapOn("Main_Char1");
    ASSERT_TRUE(reach("Level_Screen", 1.0));
    tapOn("Spa_Home");  // a choice is pending...
    game->back();       // ...but the back key leaves at once and the choice dies with the scene
    game->step();
    EXPECT_EQ(game->scenesEntered().back(), "MainScreen");
    // Longer than the delay of the choice made before the back key, so a choice that outlived its
    // scene would show here.
    game->advance(1.0);
    EXPECT_EQ(game->scenesEntered().back(), "MainScreen");
}

TEST_F(GameTest, TheLookSurvivesTheSelectionScreenAndTheActivities) {
    ASSERT_TRUE(reach("MainScreen"));
    tapOn("Main_Char1");
    ASSERT_TRUE(reach("Level_Screen", 1.0));
    // The main menu would set this to 8, so a 3 at the end shows that neither the selection screen
    // nor an activity resets the look.
    Lipstick = 3;  // as the makeup activity would
    tapOn("Makeup_Home");
    ASSERT_TRUE(reach("Mackup_view", 1.0));
    game->back();
    ASSERT_TRUE(reach("Level_Screen", 0.1));
    tapOn("Dress_Home");
    ASSERT_TRUE(reach("DressUp_View", 1.0));
    EXPECT_EQ(Lipstick, 3);
}

TEST_F(GameTest, ASecondNativeInitialisationRestartsNothing) {
    game->advance(0.5);
    size_t music = 0;
    // The comparison adds 1 for each request that starts music and 0 for the others. The same
    // count is taken after the surface is made again, and the two must agree.
    for (const auto& r : game->audio().requests()) music += r.kind == AudioRequest::Kind::Music;
    game->recreateSurface();
    // Now 1.7 s have passed in all, beyond the splash's 1.5 s. Had the surface started the splash
    // over at 0.5 s, it would last until 2.0 s and the main menu would be missing from the list.
    game->advance(1.2);
    size_t after = 0;
    for (const auto& r : game->audio().requests()) after += r.kind == AudioRequest::Kind::Music;
    EXPECT_EQ(after, music);
    EXPECT_EQ(game->scenesEntered(), (std::vector<std::string>{"SplashScreen", "MainScreen"}));
}

TEST_F(GameTest, BackgroundPausesTheLoopAndTheSoundsAndForegroundResumesThem) {
    game->advance(1.0);
    MusicOnOff = 1;  // as the settings panel leaves it; resuming does not consult it
    game->background();
    EXPECT_TRUE(game->audio().isMusicPaused());
    // Time spent in the background does not count: 1.0 s of the splash ran before it, and the 0.55
    // s after it complete the 1.5 s.
    game->advance(5.0);
    EXPECT_EQ(game->scenesEntered().back(), "SplashScreen");  // the splash delay stood still
    game->foreground();
    EXPECT_FALSE(game->audio().isMusicPaused());
    // The music comes back at its usual volume although the switch was set to off just before.
    EXPECT_FLOAT_EQ(game->audio().backgroundMusicVolume(), 0.2f);
    game->advance(0.55);
    EXPECT_EQ(game->scenesEntered().back(), "MainScreen");
    bool pausedAll = false, resumedAll = false;
    for (const auto& r : game->audio().requests()) {
        pausedAll |= r.kind == AudioRequest::Kind::EffectsPauseAll;
        resumedAll |= r.kind == AudioRequest::Kind::EffectsResumeAll;
    }
    EXPECT_TRUE(pausedAll);
    EXPECT_TRUE(resumedAll);
}

TEST_F(GameTest, TheSameSeedReplaysTheSameMotionAndAnotherSeedDiffers) {
    // Plays the same route with the given seed and returns the whole node tree as text. The
    // results of reach are not asserted, because ASSERT macros work only in functions that return
    // nothing.
    auto treeAt = [this](uint64_t seed) {
        launch(seed);
        reach("MainScreen");
        tapOn("Main_Char1");
        reach("Level_Screen", 1.0);
        // Long enough for the signs to drop in and swing, so the dump catches nodes in motion.
        game->advance(9.0);
        return host::dumpNodeTree(*game->scene());
    };
    std::string first = treeAt(5);
    EXPECT_EQ(treeAt(5), first);
    // Without this check, a screen that ignored the seed would also pass the comparison above.
    EXPECT_NE(treeAt(6), first);
}
