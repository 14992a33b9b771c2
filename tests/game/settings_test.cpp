// The settings panel on the activity screens: fan-out and fold-in, the audio toggles carried
// into the next panel, the level button and the share capture.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/FileSystem.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/ui/MenuItemImage.h"
#include "game/Globals.h"
#include "game/Level_Screen.h"
#include "game/SettingPannel.h"
#include "hosts/common/GameEntry.h"
#include "tests/game/ActivityTest.h"
#include "tests/game/WriteFaults.h"

using engine::AudioRequest;
using engine::Director;
using engine::MenuItemImage;

namespace {

// Works the settings panel by tapping its items inside the running activity screens, then reads
// the result from item positions, global switches, audio and host requests, and files. Most tests
// follow one order: enter an activity, tap the gear, advance 1.1 s so the fan-out is over, then
// tap an item. The switches live in the globals MusicOnOff and SoundOnOff, where 1 means off, so
// they pass from one panel to the next. The fixture finds the panel of the current screen under
// either of its names, and a second fixture built on it adds a folder that outlives a restart.
class PanelTest : public ActivityTest {
protected:
    // The spa screen and the other two name their panel differently, so both names are tried and
    // the cast drops a node of another type. ADD_FAILURE marks the test failed but lets it run on,
    // so a caller must check for null before it uses the pointer. Ask again after a change of
    // screen, since each activity has its own panel.
    SettingPannel* panel() {
        for (const char* name : {"Spa_Setting", "Setting_Pannel"})
            if (auto* p = dynamic_cast<SettingPannel*>(game->find(name))) return p;
        ADD_FAILURE() << "no settings panel";
        return nullptr;
    }
    // Scans the whole request list and lets each match overwrite the one before, so the latest
    // wins. With no match it returns -1, which keeps "never asked" apart from a real volume of 0.
    float lastVolume(AudioRequest::Kind kind) {
        float v = -1;
        for (const auto& r : game->audio().requests())
            if (r.kind == kind) v = r.value;
        return v;
    }
};

}  // namespace

TEST_F(PanelTest, EveryActivityHasAFoldedPanelAtItsPlace) {
    struct Case {
        const char* building;
        const char* screen;
        const char* member;
        // The makeup screen's panel lies at 1000 where the other two use 100, so the order is
        // checked per screen.
        int z;
    };
    for (Case c : {Case{"Spa_Home", "Spa_View", "Spa_Setting", 100},
                   Case{"Makeup_Home", "Mackup_view", "Setting_Pannel", 1000},
                   Case{"Dress_Home", "DressUp_View", "Setting_Pannel", 100}}) {
        SCOPED_TRACE(c.screen);
        // A fresh game for each case, so every panel is seen as first built and not as an earlier
        // case left it.
        launch();
        enter(c.building, c.screen);
        SettingPannel* p = panel();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->name(), c.member);
        EXPECT_EQ(p->zOrder(), c.z);
        EXPECT_EQ(p->Panel_Open, 0);
        EXPECT_TRUE(p->Btn_Setting->isVisible());
        for (MenuItemImage* item :
             {p->Btn_Level, p->Btn_Sound, p->Btn_Music, p->Btn_Share, p->Btn_Corner}) {
            // Hidden and disabled are separate states, and a folded item needs both.
            EXPECT_FALSE(item->isVisible());
            EXPECT_FALSE(item->isEnabled());
        }
    }
}

TEST_F(PanelTest, TheGearFansOutAndFoldsInAndIgnoresTapsWhileItMoves) {
    enter("Dress_Home", "DressUp_View");
    SettingPannel* p = panel();
    ASSERT_NE(p, nullptr);
    // The items rest at distances from the gear, so its x is taken before anything moves.
    float gearX = p->Btn_Setting->position().x;
    tapOn("Btn_Setting");
    EXPECT_EQ(p->Panel_Open, 1);
    game->advance(0.5);
    // Drops the sound of the first gear tap; otherwise the check that the second tap is silent
    // would find it.
    game->clearRequests();
    tapOn("Btn_Setting");  // mid-animation: ignored, not even a sound
    EXPECT_TRUE(game->effectsPlayed().empty());
    EXPECT_EQ(p->Panel_Open, 1);
    // With the 0.5 s before, 1.1 s have passed, just beyond the 1.0 s the fan-out takes.
    game->advance(0.6);
    struct Rest {
        MenuItemImage* item;
        float offset;
    };
    // The first three items stand 88 apart, but the last two leave that step: 348 and 448, not 352
    // and 440.
    for (Rest r : {Rest{p->Btn_Level, 88}, Rest{p->Btn_Sound, 176}, Rest{p->Btn_Music, 264},
                   Rest{p->Btn_Share, 348}, Rest{p->Btn_Corner, 448}}) {
        SCOPED_TRACE(r.item->name());
        EXPECT_NEAR(r.item->position().x - gearX, r.offset, 1e-2);
        EXPECT_TRUE(r.item->isVisible());
        EXPECT_TRUE(r.item->isEnabled());
    }
    tapOn("Btn_Setting");
    // The flag flips with the tap itself, before any item has moved, so it tells the direction and
    // not that the motion is over.
    EXPECT_EQ(p->Panel_Open, 0);
    EXPECT_FALSE(p->Btn_Share->isEnabled());  // at once
    game->advance(1.1);
    for (MenuItemImage* item :
         {p->Btn_Level, p->Btn_Sound, p->Btn_Music, p->Btn_Share, p->Btn_Corner}) {
        EXPECT_FALSE(item->isVisible());
        EXPECT_NEAR(item->position().x, gearX, 1e-2);
    }
}

// Turns both switches off in the spa, goes back through the selection screen and looks for the
// same state in the makeup panel, which has to take it from the globals.
TEST_F(PanelTest, TheTogglesChangeTheVolumesAndAreCarriedIntoTheNextPanel) {
    enter("Spa_Home", "Spa_View");
    tapOn("Btn_Setting");
    game->advance(1.1);
    ASSERT_NE(panel(), nullptr);
    tapOn("Btn_Sound");
    EXPECT_EQ(SoundOnOff, 1);
    EXPECT_FLOAT_EQ(game->audio().effectsVolume(), 0);
    game->advance(0.5);
    tapOn("Btn_Music");
    EXPECT_EQ(MusicOnOff, 1);
    EXPECT_FLOAT_EQ(game->audio().backgroundMusicVolume(), 0);
    EXPECT_TRUE(game->audio().isMusicPlaying());  // silent, not stopped
    EXPECT_EQ(panel()->Btn_Sound->imageFile(), "Mute.png");
    EXPECT_EQ(panel()->Btn_Music->imageFile(), "Music_off.png");

    game->back();
    ASSERT_TRUE(reach("Level_Screen", 0.2));
    // The old panel already left this volume at 0. Raised to 1 here, it can only read 0 below if
    // something set it after the spa was left.
    game->audio().setEffectsVolume(1);  // someone else touched it: the next panel sets it again
    tapOn("Makeup_Home");
    ASSERT_TRUE(reach("Mackup_view", 1.0));
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->Btn_Sound->imageFile(), "Mute.png");
    EXPECT_EQ(panel()->Btn_Music->imageFile(), "Music_off.png");
    EXPECT_FLOAT_EQ(game->audio().effectsVolume(), 0);
    EXPECT_FLOAT_EQ(lastVolume(AudioRequest::Kind::MusicVolume), 0);
}

TEST_F(PanelTest, TheLevelButtonFadesToTheSelectionScreen) {
    enter("Makeup_Home", "Mackup_view");
    tapOn("Btn_Setting");
    game->advance(1.1);
    game->clearRequests();
    tapOn("Btn_Level");
    auto effects = game->effectsPlayed();
    // The requests were cleared after the gear tap, so both sounds belong to the single press of
    // the level button.
    EXPECT_EQ(count(effects, "tap.mp3"), 2);
    bool stopped = false;
    for (const auto& r : game->audio().requests())
        stopped |= r.kind == AudioRequest::Kind::EffectsStopAll;
    EXPECT_TRUE(stopped);
    // The new scene is entered on the next frame, not inside the tap, so one step must run before
    // the scene list is read.
    game->step();
    EXPECT_EQ(game->scenesEntered().back(), "Level_Screen");
    EXPECT_TRUE(Director::instance().inTransition());
    game->advance(1.0);
    EXPECT_FALSE(Director::instance().inTransition());
}

TEST_F(PanelTest, ShareWritesTheImageThenAsksTheHostEvenWhenTheSaveFails) {
    enter("Spa_Home", "Spa_View");
    tapOn("Btn_Setting");
    game->advance(1.1);
    game->clearRequests();
    tapOn("Btn_Share");
    const std::string dir = game->writableDir(), file = dir + "/Image_Save.png";
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(game->hostRequests(), std::vector<std::string>{"ShowShareDailog"});
    // The activity is squeezed to 0.75 of its height on screen but captured at full height. The
    // scale must be back after the share, or the player would see a stretched screen.
    EXPECT_NEAR(Director::instance().runningScene()->children().front()->scaleY(), 0.75f, 1e-6);
    ASSERT_NE(panel(), nullptr);
    // The picture leaves the panel out, so its menu has to be showing again once the capture is
    // done.
    EXPECT_TRUE(panel()->Setting_Menu->isVisible());

    // Storage that cannot take the picture: the request still goes out, and the folder holds
    // nothing but the whole picture of the share before.
    const auto cases = testing_support::WriteFaults(dir, 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game->advance(0.5);
        game->clearRequests();
        // The fault lasts for the one tap only. It is mended before the checks, which have to read
        // the folder themselves, and before the next case.
        c.spoil();
        tapOn("Btn_Share");
        c.mend();
        EXPECT_EQ(game->hostRequests(), std::vector<std::string>{"ShowShareDailog"});
        // Nothing half-written anywhere; beside the picture only her album, where a write
        // went through.
        std::vector<std::string> left;
        // The walk goes into subfolders to find a leftover .part anywhere, but only names directly
        // in the folder are collected for the comparison below.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.ends_with(".part")) << name;
            if (entry.path().parent_path() == dir && name != "album" && name != "album.txt")
                left.push_back(name);
        }
        EXPECT_EQ(left, std::vector<std::string>{"Image_Save.png"});
        auto bytes = engine::FileSystem::readFile(file);
        ASSERT_TRUE(bytes.has_value());
        // Decoding shows that the file is a complete picture; its mere presence would not tell it
        // from a cut-off one.
        EXPECT_TRUE(engine::Image::decodePng(bytes->data(), bytes->size()).has_value());
    }
}

TEST_F(PanelTest, AGearTapIsIgnoredUntilTheLevelItemHasLanded) {
    struct Case {
        double tapAfter;  // seconds after the fan-out began
        bool folds;
    };
    // The level item hops last: 0.2 s of delay and 0.8 s of hops.
    for (Case c : {Case{0.5, false}, Case{0.96, false}, Case{0.98, false}, Case{1.05, true},
                   Case{1.5, true}}) {
        SCOPED_TRACE(c.tapAfter);
        launch();
        enter("Dress_Home", "DressUp_View");
        SettingPannel* p = panel();
        ASSERT_NE(p, nullptr);
        engine::Vec2 gear = p->Btn_Setting->position();
        tapOn("Btn_Setting");
        game->advance(c.tapAfter);
        tapOn("Btn_Setting");
        // Long enough for either outcome to finish: the rest of the fan-out, or a whole fold-in
        // begun by the second tap.
        game->advance(2.5);
        EXPECT_EQ(p->Panel_Open, c.folds ? 0 : 1);
        // A tap at 0.98 s is ignored, so the item rests at the gear plus 88; one at 1.05 s folds
        // it back onto the gear. The height is compared as well because the item travels in hops.
        engine::Vec2 rest = c.folds ? gear : gear + engine::Vec2(88, 0);
        EXPECT_NEAR(p->Btn_Level->position().x, rest.x, 1e-2);
        EXPECT_NEAR(p->Btn_Level->position().y, rest.y, 1e-2);
    }
}

// A window on its side shows the portrait game as a 3:4 column: the gear where 3:4 puts it.
TEST_F(PanelTest, InALandscapeWindowTheGearAndItsFanOutAreInsideTheColumn) {
    struct Window {
        int width, height;
    };
    for (Window w : {Window{960, 540}, Window{1024, 768}}) {
        SCOPED_TRACE(testing::Message() << w.width << "x" << w.height);
        // The old game must be gone before the next is built, as both would use the one Director.
        // Assignment alone would create the new game first and destroy the old one after.
        game.reset();
        testing_support::GameHarness::Options options;
        options.width = w.width;
        options.height = w.height;
        game = std::make_unique<testing_support::GameHarness>(host::gameEntry(), options);
        game->start();
        enter("Spa_Home", "Spa_View");
        // The bounds are in design units, not pixels: both landscape windows get the same 768 by
        // 1024 canvas.
        const engine::Rect window(0, 0, 768, 1024);
        // Two opposite corners are enough, because the transformed box is an upright rectangle.
        auto inside = [&](const engine::Node& item) {
            engine::Size s = item.contentSize();
            engine::Rect box =
                item.nodeToWorldTransform().apply(engine::Rect(0, 0, s.width, s.height));
            return window.containsPoint(box.origin) &&
                   window.containsPoint({box.maxX(), box.maxY()});
        };
        SettingPannel* p = panel();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(inside(*p->Btn_Setting));
        // The tall portrait window has the gear at 580, which is 150 higher.
        EXPECT_FLOAT_EQ(p->Btn_Setting->position().y, 430) << "no edge offset at 3:4";
        tapOn("Btn_Setting");
        game->advance(1.1);
        for (MenuItemImage* item : {p->Btn_Level, p->Btn_Sound, p->Btn_Music, p->Btn_Share}) {
            SCOPED_TRACE(item->name());
            EXPECT_TRUE(inside(*item));
        }
        tapOn("Btn_Sound");  // within reach: a tap on it works
        // The tap flips the switch, so a 1 left by the first window would turn to 0 in the second.
        // Each new game therefore has to start with the sound on.
        EXPECT_EQ(SoundOnOff, 1);
    }
}

TEST_F(PanelTest, ThePortraitGearStaysWhereItWas) {
    enter("Spa_Home", "Spa_View");
    ASSERT_NE(panel(), nullptr);
    // Positions count from the centre of the canvas, so x -320 is 64 units in from the left edge
    // (384 - 320).
    EXPECT_EQ(panel()->Btn_Setting->position(), engine::Vec2(-320, 580));
}

TEST_F(PanelTest, TheSelectionScreenTakesInputInTheSecondHalfOfTheLevelFade) {
    struct Case {
        const char* name;
        double after;  // seconds into the 1 s fade
        bool heard;
    };
    for (Case c : {Case{"first half, the activity still shown", 0.3, false},
                   Case{"second half, the selection screen shown", 0.6, true}}) {
        SCOPED_TRACE(c.name);
        launch();
        enter("Makeup_Home", "Mackup_view");
        tapOn("Btn_Setting");
        game->advance(1.1);
        tapOn("Btn_Level");
        game->step();
        ASSERT_TRUE(Director::instance().inTransition());
        // The step above already used one frame of the fade, so it is taken off here: for 0.3 the
        // tap falls 0.3 s into the fade, not 0.317.
        game->advance(c.after - 1.0 / 60);
        ASSERT_TRUE(Director::instance().inTransition());
        // The selection screen is already the current one in both halves of the fade, even while
        // the activity is still the one shown. Finding it says nothing yet about whether it takes
        // input.
        auto* selection = dynamic_cast<Level_Screen*>(game->screen());
        ASSERT_NE(selection, nullptr);
        game->clearRequests();
        tapOn("Spa_Home");
        EXPECT_EQ(selection->Selected_Play, c.heard ? 1 : 0);
        EXPECT_EQ(count(game->effectsPlayed(), "object_tap_sparkle.mp3"), c.heard ? 1 : 0);
        // Covers the rest of the fade and also the delay of about 0.6 s between picking a house
        // and its activity opening.
        game->advance(1.0);
        EXPECT_EQ(game->scenesEntered().back(), c.heard ? "Spa_View" : "Level_Screen");
    }

    // The back key likewise, once the selection screen is all there is.
    launch();
    enter("Spa_Home", "Spa_View");
    tapOn("Btn_Setting");
    game->advance(1.1);
    tapOn("Btn_Level");
    game->advance(0.6);
    ASSERT_TRUE(Director::instance().inTransition());
    game->back();
    game->step(2);
    EXPECT_EQ(game->scenesEntered().back(), "MainScreen");
    // Going back in mid-fade ends the transition as well; the main menu does not wait for the fade
    // to finish.
    EXPECT_FALSE(Director::instance().inTransition());
}

namespace {

// A game started again on the same writable folder, as after a reload or a new process.
class KeptTogglesTest : public PanelTest {
protected:
    // Builds a new game on the fixture's folder, so files written by the game before are there
    // when this one starts.
    void restart() { launchOn(folder.path()); }
    // Puts a settings file in place before a restart reads it. The writer's result is false on
    // success, hence ASSERT_FALSE. A failed ASSERT here returns from this helper only, not from
    // the test that called it.
    void write(const std::string& text) {
        std::string path = folder.path() + "/settings.txt";
        ASSERT_FALSE(engine::FileSystem::writeFileWhole(
            path, reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    // Counts only lines that begin with the prefix, since rfind with position 0 can match nowhere
    // else. The count starts afresh with each restart.
    int settingsLines() {
        return static_cast<int>(
            std::count_if(game->logs().begin(), game->logs().end(),
                          [](const std::string& line) { return line.rfind("settings:", 0) == 0; }));
    }
    testing_support::TempDir folder;
};

}  // namespace

TEST_F(KeptTogglesTest, BothSwitchesOffAreKeptAcrossARestart) {
    restart();
    EXPECT_EQ(settingsLines(), 1) << "the first start ever has no file yet";
    EXPECT_FLOAT_EQ(lastVolume(AudioRequest::Kind::MusicVolume), 0.2f);
    enter("Spa_Home", "Spa_View");
    tapOn("Btn_Setting");
    game->advance(1.1);
    tapOn("Btn_Sound");
    game->advance(0.5);
    tapOn("Btn_Music");
    auto text = engine::FileSystem::readFile(folder.path() + "/settings.txt");
    ASSERT_TRUE(text.has_value());
    // The exact text matters: music first, then sound, each line with its newline. The reader
    // refuses the two lines in the other order.
    EXPECT_EQ(std::string(text->begin(), text->end()), "music off\nsound off\n");

    restart();
    // A file that reads well adds no log line, unlike the missing file of the first start.
    EXPECT_EQ(settingsLines(), 0);
    EXPECT_EQ(MusicOnOff, 1);
    EXPECT_EQ(SoundOnOff, 1);
    EXPECT_FLOAT_EQ(lastVolume(AudioRequest::Kind::MusicVolume), 0) << "silent from the start";
    EXPECT_FLOAT_EQ(game->audio().effectsVolume(), 0);
    enter("Makeup_Home", "Mackup_view");
    EXPECT_EQ(panel()->Btn_Sound->imageFile(), "Mute.png");
    EXPECT_EQ(panel()->Btn_Music->imageFile(), "Music_off.png");
    tapOn("Btn_Setting");
    game->advance(1.1);
    // Only the music goes back on, so the next start has to restore two different values and
    // cannot pass by treating both switches alike.
    tapOn("Btn_Music");

    restart();
    EXPECT_EQ(MusicOnOff, 0);
    EXPECT_EQ(SoundOnOff, 1);
    EXPECT_FLOAT_EQ(lastVolume(AudioRequest::Kind::MusicVolume), 0.2f);
}

TEST_F(KeptTogglesTest, ABrokenFileGivesTheDefaultsWithOneLogLine) {
    struct Case {
        const char* text;
        int music, sound, lines;
    };
    // A file counts only as a whole: both lines, in this order, with nothing after them, though
    // the last newline may be missing. One bad line discards the good one too, so "music maybe"
    // with "sound off" gives 0 and 0. The order of cases helps: the second leaves the sound off,
    // and the empty file after it must bring that back to 0.
    const Case cases[] = {
        {"music off\nsound on\n", 1, 0, 0},
        {"music on\nsound off", 0, 1, 0},
        {"", 0, 0, 1},
        {"music off\n", 0, 0, 1},
        {"sound off\nmusic off\n", 0, 0, 1},
        {"music maybe\nsound off\n", 0, 0, 1},
        {"music off\nsound off\nextra\n", 0, 0, 1},
        {"\x89PNG\r\n\x1a\n\x00\x00", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write(c.text);
        restart();
        EXPECT_EQ(MusicOnOff, c.music);
        EXPECT_EQ(SoundOnOff, c.sound);
        EXPECT_EQ(settingsLines(), c.lines);
    }
}

TEST_F(KeptTogglesTest, AFailedWriteKeepsTheOldFileAndTheGameGoesOn) {
    write("music on\nsound off\n");
    restart();
    enter("Spa_Home", "Spa_View");
    tapOn("Btn_Setting");
    game->advance(1.1);
    // The folder does not exist, so the write made by the next tap fails. The real folder is put
    // back right after, and the file there can then be read.
    Director::instance().files().setWritableDir(folder.path() + "/not-there");
    tapOn("Btn_Sound");
    Director::instance().files().setWritableDir(folder.path());
    // The switch was off from the file, so the tap turns the sound on for this run even though it
    // could not be stored.
    EXPECT_EQ(SoundOnOff, 0);
    EXPECT_FLOAT_EQ(game->audio().effectsVolume(), 1);
    EXPECT_EQ(settingsLines(), 1);
    auto text = engine::FileSystem::readFile(folder.path() + "/settings.txt");
    ASSERT_TRUE(text.has_value());
    // The old text is still whole, neither emptied nor half replaced.
    EXPECT_EQ(std::string(text->begin(), text->end()), "music on\nsound off\n");
}
