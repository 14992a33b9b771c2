// The grown-ups' corner: only past the question (a wrong answer, close and the back key lead
// straight back to the activity, untouched), its switches and language kept, deleting every
// photo only after the confirmation, and its pages read mirrored right to left.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/FileSystem.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "game/Globals.h"
#include "game/GrownUpsCorner.h"
#include "game/Language.h"
#include "game/album/Album.h"
#include "tests/game/ActivityTest.h"

namespace fs = std::filesystem;

namespace {

// Reaches the grown-ups' corner as a player does: from the spa, through the settings panel and its
// corner item, past the question that comes first. openPanel(), ask() and answer() have to run in
// that order, and openCorner() joins the last two. The tests then tap the corner's items and
// compare the page shown with the game's settings, its album and the files in the folder. The
// folder stays the same over restart(), which shows what was really kept.
class CornerTest : public ActivityTest {
protected:
    void SetUp() override { restart(); }
    void restart() { launchOn(folder.path()); }
    void openPanel() {
        enter("Spa_Home", "Spa_View");
        tapOn("Btn_Setting");
        game->advance(1.5);
    }
    // Null when no corner is up, which the tests take as the sign that it closed. Look it up anew
    // after each way out, since the corner may be gone.
    GrownUpsCorner* corner() {
        return dynamic_cast<GrownUpsCorner*>(game->find("Grown_Ups_Corner"));
    }
    void ask() {
        tapOn("Btn_Corner");
        game->step();
        ASSERT_NE(corner(), nullptr);
        ASSERT_TRUE(corner()->Question->IsOpen());
    }
    // A wrong answer takes the whole corner away with its question, so the function returns
    // straight after the tap: another turn of the loop would go on reading the answers of a
    // question that may be gone.
    void answer(bool right) {
        GrownUpsQuestion& q = *corner()->Question;
        for (engine::Sprite* a : q.Question_Answer)
            if ((a->tag() == q.RightAnswer()) == right) {
                tapNode(*a);
                game->step();
                return;
            }
    }
    void openCorner() {
        ask();
        answer(true);
        ASSERT_EQ(corner()->CurrentPage(), GrownUpsCorner::Page::Main);
    }
    bool shows(const std::string& name) {
        engine::Node* n = game->find(name);
        return n && n->isVisible();
    }
    std::string read(const std::string& name) const {
        auto bytes = engine::FileSystem::readFile(folder.path() + "/" + name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
    }
    testing_support::TempDir folder;
};

}  // namespace

TEST_F(CornerTest, OnlyTheRightAnswerOpensItAndNothingUnderItHearsATouch) {
    openPanel();
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"a wrong answer", [&] { answer(false); }},
        {"close", [&] { tapNode(*corner()->Question->Question_Close); }},
        {"the back key", [&] { game->back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ask();
        c.leave();
        game->step(2);
        EXPECT_EQ(corner(), nullptr) << "straight back to the game";
        EXPECT_EQ(game->scenesEntered().back(), "Spa_View") << "the back key stays in the spa";
        EXPECT_TRUE(shows("Btn_Corner")) << "the panel stays open";
    }
    openCorner();
    // A tap where the panel's items are reaches the corner alone.
    const int music = MusicOnOff;
    // The share item still exists beneath the corner and the tap goes to its place, so an album
    // that stays empty shows that the corner took the touch.
    tapOn("Btn_Share");
    game->step();
    EXPECT_EQ(Album::Photos().size(), 0u) << "the share item under the corner took a photo";
    EXPECT_EQ(MusicOnOff, music);
    // The back key goes back a page, then out, never out of the activity.
    tapOn("Corner_Privacy");
    EXPECT_EQ(corner()->CurrentPage(), GrownUpsCorner::Page::Privacy);
    game->back();
    EXPECT_EQ(corner()->CurrentPage(), GrownUpsCorner::Page::Main);
    game->back();
    game->step(2);
    EXPECT_EQ(corner(), nullptr);
    EXPECT_EQ(game->scenesEntered().back(), "Spa_View");
    game->back();
    EXPECT_TRUE(reach("Level_Screen", 1)) << "the activity hears the back key again";
}

TEST_F(CornerTest, TheSwitchesAndTheLanguageAreKeptAndThePanelShowsThem) {
    openPanel();
    openCorner();
    tapOn("Corner_Music");
    tapOn("Corner_Sound");
    // Both switches start on, so one tap each turns them off. The file is read without a wait: a
    // tap has to store its change at once.
    EXPECT_EQ(read("settings.txt"), "music off\nsound off\n");
    tapOn("Corner_Lang_ar");
    EXPECT_EQ(CurrentLanguage(), "ar");
    EXPECT_EQ(read("language.txt"), "language ar\n");
    // Mirrored: the music switch stands on the right now.
    EXPECT_GT(member("Corner_Music")->position().x, member("Corner_Sound")->position().x);
    EXPECT_LT(member("Corner_Close")->position().x, 384);
    game->back();
    game->step(2);
    EXPECT_EQ(member("Btn_Sound")->imageFile(), "Mute.png") << "the panel shows the switch";
    EXPECT_EQ(member("Btn_Music")->imageFile(), "Music_off.png");
    // From here the values have to come from the folder. In these two globals 1 stands for off, in
    // line with the file's two lines.
    restart();
    EXPECT_EQ(CurrentLanguage(), "ar");
    EXPECT_EQ(MusicOnOff, 1);
    EXPECT_EQ(SoundOnOff, 1);
}

// Goes to the confirmation twice, first declining and then accepting, to show that the tap on
// delete all removes nothing by itself.
TEST_F(CornerTest, DeleteAllOnlyAfterTheConfirmationAndTheFiguresFollow) {
    openPanel();
    for (int i = 0; i < 2; ++i) {
        tapOn("Btn_Share");
        game->advance(0.5);
    }
    ASSERT_EQ(Album::Photos().size(), 2u);
    openCorner();
    EXPECT_GT(Album::BytesKept(), 0u);
    tapOn("Corner_DeleteAll");
    ASSERT_EQ(corner()->CurrentPage(), GrownUpsCorner::Page::Confirm);
    tapOn("Corner_Keep");
    EXPECT_EQ(Album::Photos().size(), 2u);
    tapOn("Corner_DeleteAll");
    tapOn("Corner_Delete");
    EXPECT_EQ(corner()->CurrentPage(), GrownUpsCorner::Page::Main);
    EXPECT_EQ(Album::Photos().size(), 0u);
    EXPECT_EQ(Album::BytesKept(), 0u);
    // The index must remain as an empty file; had it been removed, read() would give "(none)".
    EXPECT_EQ(read("album.txt"), "");
    EXPECT_FALSE(fs::exists(folder.path() + "/album/1.png"));
    EXPECT_FALSE(shows("Corner_DeleteAll")) << "nothing left to delete";
}

TEST_F(CornerTest, TheLicencePagesTurnRoundInBothDirections) {
    openPanel();
    openCorner();
    tapOn("Corner_About");
    ASSERT_TRUE(shows("Corner_Licence_Page"));
    tapOn("Corner_Licence_Prev");
    EXPECT_TRUE(shows("Corner_Licence_Page")) << "from the first page back to the last";
    // The first tap goes from the last page round to the first and the second goes on from there,
    // so the turn is crossed forwards as well as backwards.
    tapOn("Corner_Licence_Next");
    tapOn("Corner_Licence_Next");
    EXPECT_TRUE(shows("Corner_Licence_Page"));
}
