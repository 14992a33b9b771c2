// Her look across a restart: look.txt follows the look in memory, the menu the splash leads to
// keeps it, and a missing, broken or unwritable file costs one log line and nothing else.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/FileSystem.h"
#include "engine/director/Director.h"
#include "game/Globals.h"
#include "game/LookLayers.h"
#include "game/makeup/Mackup_view.h"
#include "hosts/common/GameEntry.h"
#include "tests/game/ActivityTest.h"
#include "tests/game/WriteFaults.h"

using engine::Director;

namespace {

// Every value away from the start look, clothes in a dress.
const char* const kMadeUp =
    "Hair 2\nEyeBall 3\nBlusher 4\nEyeBro 2\nEyeShadow 3\nEyeLinar 1\nEyeLashe 2\nEaring 5\n"
    "Lipstick 3\nDress_Top 0\nFull_Dress 6\nDress_Botum 0\nNecklass 12\nEyeMask 10\n"
    "Stocking 2\nShous 17\n";

// Relaunches the game on one temporary folder and compares the look in the globals with the text
// of look.txt, counting writes and log lines on the way. What the last game or write() left in the
// folder is what restart() gives the next one to read. A change is made by tapping, so it passes
// through a button and a delay before it reaches the file. The tests follow the look through the
// screens, then feed in bad files, then make the writes fail.
class KeptLookTest : public ActivityTest {
protected:
    void SetUp() override { restart(); }
    // The director outlives the test: its observer must not call into a test that is gone.
    void TearDown() override { Director::instance().files().setWriteObserver({}); }
    // The observer is hooked after launchOn returns, so a write made inside the launch is not
    // counted and `writes` speaks only of what the test does next.
    void restart() {
        launchOn(folder.path());
        writes = 0;
        Director::instance().files().setWriteObserver([this](const std::string& name) {
            if (name == "look.txt") ++writes;
        });
    }
    std::string path() const { return folder.path() + "/look.txt"; }
    // Goes straight to the disk, past the running game, so each use is followed by restart() to
    // have the text read. writeFileWhole returns something false on success.
    void write(const std::string& text) {
        ASSERT_FALSE(engine::FileSystem::writeFileWhole(
            path(), reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    std::string file() const {
        auto bytes = engine::FileSystem::readFile(path());
        return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
    }
    int lookLines() const {
        return static_cast<int>(
            std::count_if(game->logs().begin(), game->logs().end(),
                          [](const std::string& line) { return line.rfind("look:", 0) == 0; }));
    }
    Mackup_view* makeup() { return dynamic_cast<Mackup_view*>(game->screen()); }
    // In makeup: opens the hair strip and taps a hair, which goes on half a second later.
    void chooseHair(int tag) {
        // A tag is 100 plus the hair's number: tag 103 leaves Hair at 3. The strip gets 0.45
        // seconds to open before one of its cells is tapped.
        tapNode(*makeup()->Panel_Hair);
        game->advance(0.45);
        tapNode(*cell(*makeup()->Item_Scroll[0], tag));
        game->advance(0.55);
    }
    void enterMakeup() {
        enter("Makeup_Home", "Mackup_view");
        game->advance(0.3);  // the page-1 buttons have slid in
    }
    void backTo(const std::string& screen) {
        game->back();
        ASSERT_TRUE(reach(screen, 1.0));
    }
    testing_support::TempDir folder;
    int writes = 0;
};

}  // namespace

// The write counts trace the rule. First launch: 0 on entering makeup, 1 after hair 2, still 1
// after hair 2 again. Second launch: from 0 again, so the 1 seen at the menu is the reset to hair
// 8 alone.
TEST_F(KeptLookTest, HerLookIsKeptUntilTheMenuOrTheSpaStartsANewOne) {
    EXPECT_EQ(lookLines(), 1) << "the first start ever has no file yet";
    enterMakeup();
    EXPECT_EQ(writes, 0) << "nothing changed yet";
    chooseHair(102);
    chooseHair(102);
    EXPECT_EQ(Hair, 2);
    EXPECT_EQ(writes, 1) << "written when the hair went on, not again for the same hair";
    EXPECT_NE(file().find("Hair 2\n"), std::string::npos) << file();

    restart();
    EXPECT_EQ(lookLines(), 0);
    EXPECT_EQ(Hair, 2) << "read at launch";
    enterMakeup();
    EXPECT_EQ(makeup()->Char_Hair->imageFile(), "Mackup_char_hair2.png");
    backTo("Level_Screen");
    backTo("MainScreen");
    EXPECT_EQ(Hair, 8) << "the menu visited again starts a new look";
    EXPECT_EQ(writes, 1) << "and the reset is kept";
    EXPECT_NE(file().find("Hair 8\n"), std::string::npos) << file();

    write(kMadeUp);
    restart();
    // The file holds hair 2 and this is the first menu after the splash, which keeps it, so the 8
    // comes from the spa.
    enter("Spa_Home", "Spa_View");
    EXPECT_EQ(Hair, 8) << "the spa always starts a new look";
    EXPECT_NE(file().find("Hair 8\n"), std::string::npos) << file();
}

TEST_F(KeptLookTest, AMissingBrokenOrOutOfRangeFileGivesTheStartLookWithOneLogLine) {
    const std::string good = kMadeUp;
    // `from` must occur in kMadeUp: otherwise find gives npos and replace throws.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;  // "(none)": no file
        bool kept;
    };
    // One bad line spoils the whole look: "Shous 18" also brings Hair back to 8. The garbage is
    // built with its length, 11, because its zero bytes would end a C string early. "a name twice"
    // also takes EyeMask away.
    const Case cases[] = {
        {"her look", good, true},
        {"no trailing newline", good.substr(0, good.size() - 1), true},
        {"no file", "(none)", false},
        {"empty", "", false},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11), false},
        {"cut short", good.substr(0, good.size() / 2), false},
        {"a value past its category", with("Shous 17", "Shous 18"), false},
        {"a value below its category", with("Hair 2", "Hair 0"), false},
        {"a negative value", with("EyeBall 3", "EyeBall -1"), false},
        {"no number", with("Earing 5", "Earing five"), false},
        {"an unknown name", with("Necklass 12", "Necklace 12"), false},
        {"a name twice", with("EyeMask 10", "Hair 2"), false},
        {"an extra word", with("Stocking 2", "Stocking 2 3"), false},
        {"clothes that do not go together", with("Dress_Top 0", "Dress_Top 1"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, "no file" would find the text of the case before it. "empty" does write a
        // file, of zero bytes.
        std::filesystem::remove(path());
        if (c.text != "(none)") write(c.text);
        restart();
        ASSERT_TRUE(reach("MainScreen"));
        EXPECT_EQ(lookLines(), c.kept ? 0 : 1);
        EXPECT_EQ(Hair, c.kept ? 2 : 8);
        EXPECT_EQ(Shous, c.kept ? 17 : 1);
        EXPECT_EQ(Full_Dress, c.kept ? 6 : 0);
        EXPECT_EQ(Dress_Top, c.kept ? 0 : 1);
        EXPECT_EQ(writes, 0) << "nothing changed, nothing written";
    }
    // The broken file is replaced at the next change.
    enterMakeup();
    // The last case was refused, so memory holds the start look and hair 3 is the one change, yet
    // every value is written.
    chooseHair(103);
    EXPECT_EQ(file(),
              "Hair 3\nEyeBall 0\nBlusher 0\nEyeBro 1\nEyeShadow 0\nEyeLinar 0\nEyeLashe 1\n"
              "Earing 0\nLipstick 8\nDress_Top 1\nFull_Dress 0\nDress_Botum 1\nNecklass 0\n"
              "EyeMask 0\nStocking 0\nShous 1\nGirl 2\n");
}

TEST_F(KeptLookTest, AFailedWriteKeepsTheOldFileWithOneLogLineAndTheGameGoesOn) {
    write(kMadeUp);
    restart();
    enterMakeup();
    const std::string dir = folder.path();
    const auto cases = testing_support::WriteFaults(dir, 20);
    int mended = 1;  // 1 and 2 by turns: never what the file holds before it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = file();
        game->forgetRecords();
        writes = 0;
        // The old text is read before the fault and the new one after it is mended, so neither
        // read meets the fault.
        c.spoil();
        chooseHair(103);
        chooseHair(104);
        c.mend();
        EXPECT_EQ(Hair, 4) << "the hair went on all the same";
        EXPECT_EQ(makeup()->Char_Hair->imageFile(), ItemImage("Mackup_char_hair%d.png", Hair));
        // The count tells whether the fault really stopped the writes. One that did not must show
        // a changed file and no log line.
        const bool failed = writes == 0;
        EXPECT_EQ(lookLines(), failed ? 1 : 0) << "one line for both failed writes";
        EXPECT_EQ(file() == before, failed);
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"look.txt"});

        chooseHair(100 + mended);  // the folder mended, the next change is kept whole
        // After a failure only this write counts; otherwise hairs 3 and 4 were written too, which
        // makes 3.
        EXPECT_EQ(writes, failed ? 1 : 3);
        EXPECT_NE(file().find("Hair " + std::to_string(mended) + "\n"), std::string::npos);
        mended = 3 - mended;
    }
}
