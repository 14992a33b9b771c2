// The girl tapped on the menu is the girl of every activity: her skin on screen, her hair and
// eyes to start with, kept across a restart and brought back by a photo.
#include <cstdlib>
#include <string>

#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "game/Girl.h"
#include "game/Globals.h"
#include "game/Look.h"
#include "game/makeup/Mackup_view.h"
#include "tests/game/MakeupTest.h"
#include "tests/harness/GameHarness.h"

using namespace engine;

namespace {

// Her skin (tools/assets/art/palette.py TONES), by girl.
const Color4B kTones[] = {
    {0xFF, 0xE6, 0xDA, 255}, {0xFF, 0xDC, 0xC8, 255}, {0xC9, 0x8A, 0x64, 255}};

int Distance(Color4B a, Color4B b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The girl whose skin a pixel is nearest, 1 to 3.
int SkinOf(Color4B c) {
    int best = 1;
    for (int g = 2; g <= kGirls; ++g)
        if (Distance(c, kTones[g - 1]) < Distance(c, kTones[best - 1])) best = g;
    return best;
}

std::string MenuGirl(int girl) { return "Main_Char" + std::to_string(girl); }

// A point of the girl's picture, from its top left, and what it is.
struct Spot {
    float x, y;
    const char* what;
};

class GirlsTest : public MakeupTest {
protected:
    void SetUp() override { launch(1, true); }
    // The girl of the screen's picture `node` has skin `girl` at every spot, on screen.
    void expectSkin(const std::string& node, int girl, std::initializer_list<Spot> spots) {
        auto* body = dynamic_cast<Sprite*>(member(node));
        ASSERT_NE(body, nullptr) << node;
        game->drawStill();
        const Image shot = game->screenshot();
        const float h = body->contentSize().height;
        for (const Spot& s : spots) {
            const Vec2 p = body->convertToWorldSpace({s.x, h - s.y});
            const Color4B c = pixelAt(shot, p.x, p.y);
            EXPECT_EQ(SkinOf(c), girl)
                << node << " " << s.what << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
        }
    }
    void leaveTo(const std::string& screen) {
        game->back();
        ASSERT_TRUE(reach(screen, 2));
    }
};

// The spa's and the makeup's girl share one frame; the dress-up girl stands whole.
const std::initializer_list<Spot> kFace = {{230, 460, "cheek"}, {320, 590, "neck"}};
const std::initializer_list<Spot> kBody = {
    {160, 125, "cheek"}, {178, 162, "neck"}, {116, 378, "hand"}, {243, 378, "other hand"}};

TEST_F(GirlsTest, EachGirlTappedIsTheGirlOfTheSpaMakeupAndDressUp) {
    ASSERT_NE(Director::instance().glRenderer(), nullptr) << "no EGL context";
    for (int girl = 1; girl <= kGirls; ++girl) {
        SCOPED_TRACE(MenuGirl(girl));
        const OwnLook own = OwnLookOf(girl);
        enter("Spa_Home", "Spa_View", {}, MenuGirl(girl));
        EXPECT_EQ(Girl, girl);
        EXPECT_EQ(Hair, own.hair);
        EXPECT_EQ(EyeBall, own.eyeBall);
        // Her face under its dirt is hers.
        for (const char* dirt : {"Face_Dirt1", "Face_Dirt2", "Face_Dirt3"})
            if (Node* n = member(dirt)) n->setVisible(false);
        expectSkin("Spa_Body", girl, kFace);
        leaveTo("Level_Screen");
        tapOn("Makeup_Home");
        ASSERT_TRUE(reach("Mackup_view", 1));
        game->advance(0.3);
        expectSkin("Mackup_Char", girl, kFace);
        EXPECT_EQ(member("Char_Hair")->imageFile(),
                  "Mackup_char_hair" + std::to_string(own.hair) + ".png");
        leaveTo("Level_Screen");
        tapOn("Dress_Home");
        ASSERT_TRUE(reach("DressUp_View", 1));
        game->advance(0.3);
        expectSkin("DressUp_Char", girl, kBody);
        leaveTo("Level_Screen");
        leaveTo("MainScreen");
    }
}

TEST_F(GirlsTest, TheSameGirlAgainKeepsHerLookAnotherBringsHerOwnHairAndEyes) {
    enter("Makeup_Home", "Mackup_view", {}, MenuGirl(3));
    Hair = 2;  // the child's own choice
    leaveTo("Level_Screen");
    leaveTo("MainScreen");
    EXPECT_EQ(Girl, 3) << "the menu keeps the girl";
    EXPECT_EQ(Hair, OwnLookOf(3).hair) << "and starts her look afresh";
    tapOn(MenuGirl(1));
    EXPECT_EQ(Girl, 1);
    EXPECT_EQ(Hair, OwnLookOf(1).hair);
    EXPECT_EQ(EyeBall, OwnLookOf(1).eyeBall);
    ASSERT_TRUE(reach("Level_Screen", 1));
    auto* walker = dynamic_cast<Sprite*>(member("Girl_Sprite"));
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->texture()->file(), "Level_girl~girl1.png") << "she walks to the houses";
}

TEST_F(GirlsTest, HerChoiceAndHerLookAreKeptAcrossARestart) {
    testing_support::TempDir folder;
    launchOn(folder.path(), true);
    enter("Makeup_Home", "Mackup_view", {}, MenuGirl(3));
    game->advance(0.3);  // the page-1 buttons have slid in
    tapNode(*dynamic_cast<Mackup_view*>(game->screen())->Panel_Hair);
    game->advance(0.45);
    tapNode(*cell(*dynamic_cast<Mackup_view*>(game->screen())->Item_Scroll[0], 102));
    game->advance(0.6);
    ASSERT_EQ(Hair, 2);
    const Look left = CurrentLook();

    launchOn(folder.path(), true);
    EXPECT_EQ(CurrentLook(), left);
    EXPECT_EQ(Girl, 3);
    enter("Makeup_Home", "Mackup_view", {}, MenuGirl(3));
    EXPECT_EQ(Hair, 2) << "the girl she left with, tapped again, keeps her look";
    expectSkin("Mackup_Char", 3, kFace);
}

TEST_F(GirlsTest, ALookKeptWithoutAGirlIsTheDefaultGirls) {
    const std::string before =
        "Hair 2\nEyeBall 3\nBlusher 4\nEyeBro 2\nEyeShadow 3\nEyeLinar 1\nEyeLashe 2\nEaring 5\n"
        "Lipstick 3\nDress_Top 0\nFull_Dress 6\nDress_Botum 0\nNecklass 12\nEyeMask 10\n"
        "Stocking 2\nShous 17\n";
    LookReading read = ReadLook(before);
    ASSERT_TRUE(read.look) << read.why;
    EXPECT_EQ(read.look->values.back(), kDefaultGirl);
    for (const char* bad : {"Girl 0\n", "Girl 4\n", "Girl two\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ReadLook(before + bad).look);
    }
    EXPECT_TRUE(ReadLook(before + "Girl 3\n").look);
}

// Painting by reveal lays a snapshot of the face over her: a snapshot of her own face.
TEST_F(GirlsTest, TheRevealSnapshotIsHerFace) {
    ASSERT_NE(Director::instance().glRenderer(), nullptr) << "no EGL context";
    Mackup_view* v = armLipstick(MenuGirl(3));
    ASSERT_NE(v, nullptr);
    Vec2 button = centre(*v->Panel_Lipstick);
    game->touchDown(button.x, button.y);
    game->touchMove(320, 381.5f);
    game->touchMove(320, 381.5f);  // the first contact: the snapshot covers the face
    ASSERT_EQ(Lipstick, 3);
    expectSkin("Mackup_Char", 3, kFace);
    game->touchUp(320, 381.5f);
}

}  // namespace
