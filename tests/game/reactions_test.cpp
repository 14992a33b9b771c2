// The girl's answers: a face for every spa tool, eyes that follow a held tool without leaving
// the whites, blinks that keep what she painted, a smile and a hop in dress-up, and her sounds
// never over a praise line.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "game/Globals.h"
#include "game/dressup/DressUp_View.h"
#include "game/face/BlinkClock.h"
#include "game/face/GirlFace.h"
#include "game/face/PoseForPhoto.h"
#include "game/makeup/Mackup_view.h"
#include "tests/game/ActivityTest.h"
#include "tests/game/SpaFixture.h"

using namespace engine;

namespace {

// Blink starts and lengths, in frames of 1/60 s, over a minute; none while held open.
std::vector<std::pair<int, int>> Blinks(uint32_t seed, int heldOpenUntil = 0) {
    BlinkClock clock(seed);
    std::vector<std::pair<int, int>> blinks;
    bool shut = false;
    for (int frame = 0; frame < 3600; ++frame) {
        const bool now = clock.step(1.0f / 60, frame >= heldOpenUntil);
        if (now && !shut) blinks.push_back({frame, 0});
        if (now) ++blinks.back().second;
        shut = now;
    }
    return blinks;
}

TEST(BlinkClockTest, ShutForAMomentEveryTwoToSixSecondsTheSameForASeedAndNeverWhileHeldOpen) {
    const auto blinks = Blinks(7);
    ASSERT_GE(blinks.size(), 9u);
    for (size_t i = 0; i < blinks.size(); ++i) {
        EXPECT_NEAR(blinks[i].second, 9, 1) << "blink " << i << " lasts 0.15 s";
        if (i > 0) {
            const int gap = blinks[i].first - blinks[i - 1].first - blinks[i - 1].second;
            EXPECT_GE(gap, 2 * 60 - 1);
            EXPECT_LE(gap, 6 * 60 + 1);
        }
    }
    EXPECT_EQ(Blinks(7), blinks) << "a replay blinks as it did";
    EXPECT_NE(Blinks(8), blinks);
    const auto held = Blinks(7, 20 * 60);
    ASSERT_FALSE(held.empty());
    EXPECT_GE(held.front().first, 20 * 60);
}

class SpaReactionTest : public SpaFixture {};

// Tool by tool: what her face does while it works on her, and the sound she makes.
TEST_F(SpaReactionTest, EachToolGetsItsFaceWhileItWorksAndNoneOnceLetGo) {
    struct Case {
        const char* tool;
        int page;
        Sprite* Spa_View::*panel;
        Vec2 at;  // where the finger goes, in the spa layer
        const char* face;
        const char* sound;  // her sound, or none
    };
    const Case cases[] = {
        {"shower", 1, &Spa_View::Tool_Shower, {380, 520}, "Spa_Eyesqueeze.png", nullptr},
        {"towel", 1, &Spa_View::Tool_Towel, {380, 520}, "Spa_Eyegiggle.png", "giggle.mp3"},
        // The plucker's tip is 65 left of and 35 above the finger: brow hair 1.
        {"plucker",
         5,
         &Spa_View::Tool_Plucker,
         {224.88f + 65, 634.33f - 35},
         "Spa_Eyewince.png",
         "ooh.mp3"},
        // The needle's tip is 95 left of the finger: pimple 1.
        {"needle",
         5,
         &Spa_View::Tool_Needle,
         {235.79f + 95, 495.57f},
         "Spa_Eyewince.png",
         "ooh.mp3"},
        {"steamer", 6, &Spa_View::Tool_Steamer, {380, 520}, "Spa_Eyesqueeze.png", nullptr},
        {"soap", 1, &Spa_View::Tool_Soap, {380, 520}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        launch();
        enterSpa();
        nextPage(c.page - 1);
        hold(spa->*c.panel);
        moveTo(c.at, 3);
        const Sprite* mood = spa->Spa_Mood;
        if (c.face) {
            EXPECT_TRUE(mood->isVisible());
            EXPECT_EQ(mood->imageFile(), c.face);
        } else {
            EXPECT_FALSE(mood->isVisible());
        }
        if (c.sound) {
            EXPECT_EQ(count(game->effectsPlayed(), c.sound), 1);
        }
        lift();
        game->advance(1.0);  // a wince gives way to relief, and relief to her own eyes
        EXPECT_FALSE(mood->isVisible());
        EXPECT_EQ(spa->Girl_Face->shown(), Expression::None);
    }
}

TEST_F(SpaReactionTest, EveryRewardMakesHerSmileWithRosyCheeksAndTheBlinkLoopKeepsItsBeat) {
    spa->playVoice();
    EXPECT_EQ(spa->Spa_Mood->imageFile(), "Spa_Eyesmile.png");
    EXPECT_TRUE(spa->Spa_Cheeks->isVisible());
    // The spa's own blink: closed 0.2 s, open 0.2 s, then 3 s, whatever her face does.
    EXPECT_EQ(spa->Spa_Eyes->numberOfRunningActions(), 1u);
    game->advance(1.1);
    EXPECT_FALSE(spa->Spa_Cheeks->isVisible());
}

class MakeupReactionTest : public ActivityTest {
protected:
    // The makeup screen with the look given (set on the selection screen, past the menu's
    // reset), the lipstick armed and in hand when asked.
    Mackup_view* enterWith(int shadow, int liner, int lashes) {
        enter("Makeup_Home", "Mackup_view", [&] {
            EyeShadow = shadow;
            EyeLinar = liner;
            EyeLashe = lashes;
        });
        game->advance(0.3);
        return dynamic_cast<Mackup_view*>(game->screen());
    }
    void takeLipstick(Mackup_view& v) {
        for (int page = 0; page < 2; ++page) {
            tapNode(*v.Btn_Next);
            game->advance(0.6);
        }
        tapNode(*v.Panel_Lipstick);
        game->advance(0.45);
        tapNode(*cell(*v.Item_Scroll[8], 903));
        game->advance(0.6);
        Vec2 button = centre(*v.Panel_Lipstick);
        game->touchDown(button.x, button.y);
        game->step();
        ASSERT_EQ(v.Tool_No, 3);
    }
    // The irises' offset from where they were built, in design units.
    static Vec2 gaze(const Mackup_view& v) {
        Vec2 p = v.Char_EyeBall->position();
        return {p.x / POSX() - 384.59f, p.y / POSY() - 567.33f};
    }
};

// The art's eyes: whites 44 by 34 about each eye's centre, the iris a disc of 27 (its rim
// line included) drawn 1 right of and 1.5 below that centre.
bool IrisInsideWhites(Vec2 offset) {
    for (int a = 0; a < 360; a += 5) {
        const float t = static_cast<float>(a) * 3.14159265f / 180;
        const float x = 1 + offset.x + 27.2f * std::cos(t),
                    y = -1.5f + offset.y + 27.2f * std::sin(t);
        if ((x / 44) * (x / 44) + (y / 34) * (y / 34) > 1) return false;
    }
    return true;
}

TEST_F(MakeupReactionTest, HerIrisesFollowTheToolYetNeverLeaveTheWhitesAndComeBackAtRelease) {
    Mackup_view* v = enterWith(0, 0, 1);
    ASSERT_NE(v, nullptr);
    takeLipstick(*v);
    float furthestLeft = 0, furthestRight = 0;
    // The whole window and beyond its edges, eased toward each point for a few frames.
    for (float y = -200; y <= 1224; y += 96) {
        for (float x = -200; x <= 968; x += 72) {
            game->touchMove(x, y);
            game->step(4);
            const Vec2 g = gaze(*v);
            ASSERT_TRUE(IrisInsideWhites(g))
                << "finger " << x << "," << y << ": " << g.x << "," << g.y;
            furthestLeft = std::min(furthestLeft, g.x);
            furthestRight = std::max(furthestRight, g.x);
        }
    }
    EXPECT_LT(furthestLeft, -5) << "she looks left at a tool on her left";
    EXPECT_GT(furthestRight, 5) << "and right at one on her right";
    game->touchUp(700, 500);
    game->advance(1.0);
    EXPECT_LT(gaze(*v).length(), 0.1f) << "she looks ahead again";
}

TEST_F(MakeupReactionTest, ShadowBrushInHandKeepsHerEyesOpenAndAChosenItemMakesHerSmileAndHum) {
    Mackup_view* v = enterWith(3, 0, 1);
    ASSERT_NE(v, nullptr);
    tapNode(*v->Btn_Next);
    game->advance(0.6);
    tapNode(*v->Panel_EyeShadow);
    game->advance(0.45);
    tapNode(*cell(*v->Item_Scroll[4], 503));
    game->advance(0.6);
    Vec2 brush = centre(*v->Panel_ShadowBrush);
    game->touchDown(brush.x, brush.y);
    game->step();
    ASSERT_EQ(v->Tool_No, 2);
    for (int frame = 0; frame < 8 * 60; ++frame) {
        game->step();
        ASSERT_FALSE(v->Char_Lids->isVisible()) << "a blink under the brush, frame " << frame;
    }
    game->touchUp(brush.x, brush.y);
    game->advance(0.5);

    game->clearRequests();
    tapNode(*v->Panel_EyeLiner);
    game->advance(0.45);
    tapNode(*cell(*v->Item_Scroll[5], 602));
    game->advance(0.55);
    EXPECT_EQ(v->Girl_Face->shown(), Expression::Smile);
    EXPECT_EQ(v->Char_Lids->imageFile(), "Mackup_char_smile3.png") << "smiling lids in her shadow";
    EXPECT_TRUE(v->Char_Cheeks->isVisible());
    EXPECT_EQ(count(game->effectsPlayed(), "hum.mp3"), 1);
}

// The share button's photo keeps the look, not the blink or smile of that moment.
TEST_F(MakeupReactionTest, APhotoLeavesHerFacesOutAndTheyComeBackAfterIt) {
    Mackup_view* v = enterWith(3, 0, 1);
    ASSERT_NE(v, nullptr);
    v->Girl_Face->hold(Expression::Smile);
    ASSERT_TRUE(v->Char_Lids->isVisible());
    ASSERT_TRUE(v->Char_Cheeks->isVisible());
    {
        PoseForPhoto pose(v);
        EXPECT_FALSE(v->Char_Lids->isVisible());
        EXPECT_FALSE(v->Char_Cheeks->isVisible());
    }
    EXPECT_TRUE(v->Char_Lids->isVisible());
    EXPECT_TRUE(v->Char_Cheeks->isVisible());
}

class MakeupBlinkPixelTest : public MakeupReactionTest {
protected:
    void SetUp() override { launch(1, true); }
};

// Her lids come down over the eye openings only: the eye shadow, liner and lashes around
// them are the same pixels shut and open.
TEST_F(MakeupBlinkPixelTest, ABlinkChangesNothingButTheEyeOpenings) {
    ASSERT_NE(Director::instance().glRenderer(), nullptr) << "no EGL context";
    Mackup_view* v = enterWith(3, 4, 2);
    ASSERT_NE(v, nullptr);
    int frames = 0;
    while (!v->Char_Lids->isVisible() && frames++ < 8 * 60) game->step();
    ASSERT_TRUE(v->Char_Lids->isVisible()) << "no blink in 8 s";
    EXPECT_EQ(v->Char_Lids->imageFile(), "Mackup_char_lids3.png") << "lids in her shadow";
    game->drawStill();
    Image shut = game->screenshot();
    while (v->Char_Lids->isVisible()) game->step();
    game->drawStill();
    Image open = game->screenshot();

    const Vec2 eyes[] = {{284, 585}, {494, 581}};
    int around = 0, changedAround = 0, changedInside = 0;
    for (int py = 0; py < open.height(); ++py) {
        for (int px = 0; px < open.width(); ++px) {
            const Vec2 window(
                static_cast<float>(px) * 768 / static_cast<float>(open.width()),
                1024 - static_cast<float>(py) * 1024 / static_cast<float>(open.height()));
            const Vec2 p = v->convertToNodeSpace(window);
            if (p.x < 200 || p.x > 580 || p.y < 530 || p.y > 660) continue;  // her eyes' band
            bool inside = false;
            for (Vec2 e : eyes) {
                const float dx = (p.x - e.x) / 47, dy = (p.y - e.y) / 37;  // an opening and a pixel
                inside = inside || dx * dx + dy * dy <= 1;
            }
            const Color4B a = shut.pixel(px, py), b = open.pixel(px, py);
            const bool same = a.r == b.r && a.g == b.g && a.b == b.b;
            if (inside) {
                changedInside += !same;
            } else {
                ++around;
                changedAround += !same;
            }
        }
    }
    EXPECT_GT(around, 1000);
    EXPECT_EQ(changedAround, 0) << "painted pixels changed in a blink";
    EXPECT_GT(changedInside, 500) << "her eyes shut";
}

class DressUpReactionTest : public ActivityTest {
protected:
    DressUp_View* enterWith(int top, int bottom, int dress, int shoes) {
        enter("Dress_Home", "DressUp_View", [&] {
            Dress_Top = top;
            Dress_Botum = bottom;
            Full_Dress = dress;
            Shous = shoes;
        });
        game->advance(0.3);
        game->clearRequests();
        return dynamic_cast<DressUp_View*>(game->screen());
    }
};

// She smiles at every choice; a whole outfit (a top and a bottom, or a dress, with shoes)
// makes her hop, and her hum never comes over a praise line.
TEST_F(DressUpReactionTest, ChoicesGiveASmileAWholeOutfitAHopAndHerHumNeverOverPraise) {
    struct Case {
        const char* what;
        int top, bottom, dress, shoes;  // worn before
        int tag;                        // chosen
        bool hop, praise;
    };
    const Case cases[] = {
        {"shoes on top and bottom", 1, 1, 0, 0, 904, true, true},
        {"top, shoes on", 1, 1, 0, 4, 502, true, false},
        {"full dress, shoes on", 1, 1, 0, 4, 703, true, false},
        {"top, no shoes", 1, 1, 0, 0, 502, false, false},
        {"necklace, whole outfit", 1, 1, 0, 4, 402, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        launch();
        DressUp_View* v = enterWith(c.top, c.bottom, c.dress, c.shoes);
        ASSERT_NE(v, nullptr);
        const Vec2 rest = v->Char_Layer->position();
        const size_t turning = v->Char_Layer->numberOfRunningActions();
        v->Select_Tag = c.tag;
        v->SetObject();
        EXPECT_EQ(v->Girl_Face->shown(), Expression::Smile);
        EXPECT_EQ(v->Char_Layer->numberOfRunningActions(), turning + (c.hop ? 1 : 0));
        const int voices = count(game->effectsPlayed(), "thankyou.mp3") +
                           count(game->effectsPlayed(), "amazing.mp3") +
                           count(game->effectsPlayed(), "bravo.mp3") +
                           count(game->effectsPlayed(), "excellent.mp3") +
                           count(game->effectsPlayed(), "fantastic.mp3") +
                           count(game->effectsPlayed(), "perfect.mp3") +
                           count(game->effectsPlayed(), "verygood.mp3") +
                           count(game->effectsPlayed(), "cool.mp3");
        EXPECT_EQ(voices, c.praise ? 1 : 0);
        EXPECT_EQ(count(game->effectsPlayed(), "hum.mp3"), c.praise ? 0 : 1);
        game->advance(0.6);
        EXPECT_EQ(v->Char_Layer->position(), rest) << "back where she stood";
    }
}

}  // namespace
