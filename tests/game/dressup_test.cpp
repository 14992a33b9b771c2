// The dress-up activity driven by touch: the girl built from the whole look, the clothing
// rule, accessories and their none cells, the praise voice's lock, the pages, the arrow and
// bad input.
#include <functional>
#include <map>

#include "game/Globals.h"
#include "game/dressup/DressUp_View.h"
#include "tests/game/ActivityTest.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {

// voices() matches effects against these exact file names, so a clip missing here would be played
// but not counted.
const std::vector<std::string> kVoices = {"amazing.mp3",   "bravo.mp3",   "excellent.mp3",
                                          "fantastic.mp3", "perfect.mp3", "verygood.mp3",
                                          "thankyou.mp3",  "cool.mp3"};

// Goes in through the menus and then reads the screen's own members. Scene changes replace the
// screen, so a test that leaves and returns must fetch the pointer again through view().
class DressUpTest : public ActivityTest {
protected:
    // The wait matters: a tap on a button still sliding in is ignored, so a test that started
    // earlier would lose its first tap. The result is null if another screen is up.
    DressUp_View* enterDressUp() {
        enter("Dress_Home", "DressUp_View");
        game->advance(2.1);  // the panel, its buttons and the page have come in
        return view();
    }
    // The cast gives null when the current screen is not the dress-up one, which the tests use to
    // check that they are still there.
    DressUp_View* view() { return dynamic_cast<DressUp_View*>(game->screen()); }
    // A strip tap on the cell of that tag, applied half a second later.
    void choose(int tag) {
        // The hundreds of a tag pick the strip, counted from 1: 703 / 100 - 1 = 6, the seventh
        // strip. The handler is called directly, so the strip need not be open nor the cell in
        // sight.
        view()->leftScrollTouchHandler(cell(*view()->Item_Scroll[tag / 100 - 1], tag));
        game->advance(0.55);
    }
    // Counts since the last clearRequests(). Each name is in kVoices once, so a played effect adds
    // 0 or 1.
    int voices() {
        int n = 0;
        for (const std::string& e : game->effectsPlayed()) n += count(kVoices, e);
        return n;
    }
    // Both bounds are button numbers from 1 to 9, inclusive, while the array starts at 0. One
    // button with a running action is enough for true.
    bool moving(const std::array<Sprite*, 9>& buttons, int from, int to) {
        for (int k = from; k <= to; ++k)
            if (buttons[k - 1]->numberOfRunningActions() != 0) return true;
        return false;
    }
};

}  // namespace

TEST_F(DressUpTest, AFreshGameShowsTheDefaultOutfitAndFace) {
    DressUp_View* v = enterDressUp();
    ASSERT_NE(v, nullptr);
    // Each row gives a layer, its picture and whether it shows. The hidden layers are checked for
    // their picture too, since they hold one even while nothing is worn.
    expectLayers({{v->Char_Top, "Dressup_Char_Top1.png", true},
                  {v->Char_Bottom, "Dressup_Char_Down1.png", true},
                  {v->Char_Shoes, "DressUp_Char_Shous1.png", true},
                  {v->Char_Hair, "DressUp_Char_hair8.png", true},
                  {v->Char_Lips, "Dressup_Lips8.png", true},
                  {v->Char_EyeLash, "Dressup_EyeLash1.png", true},
                  {v->Char_EyeBrow, "Dressup_EyeBrow1.png", true},
                  {v->Char_EyeBall, "Dressup_eyeBall.png", true},
                  {v->Char_Stocking, "DressUp_Char_Stoking3.png", false},
                  {v->Char_FullDress, "Dressup_Char_FullDress2.png", false},
                  {v->Char_Necklace, "Dressup_char_Necklass4.png", false},
                  {v->Char_EyeMask, "Dressup_Char_Eye_mask1.png", false},
                  {v->Char_Earing, "Dressup_Char_Earing1.png", false},
                  {v->Char_EyeShadow, "Dressup_EyeShadow2.png", false},
                  {v->Char_EyeLiner, "Dressup_EyeLinar1.png", false},
                  {v->Char_Blusher, "blush1.png", false}});
    for (Sprite* layer : {v->Char_Top, v->Char_Hair, v->Char_EyeMask, v->DressUp_Char})
        EXPECT_EQ(layer->parent(), v->Char_Layer);
    // On the 540 x 960 window a design unit is 540 / 768 = 0.703 pixels wide and 960 / 1024 =
    // 0.9375 high. A height scale of 0.75 makes the two equal: 0.9375 * 0.75 = 0.703.
    EXPECT_FLOAT_EQ(v->scaleY(), 0.75f);
    EXPECT_FLOAT_EQ(v->Panel_Layer->position().y, -150);
    EXPECT_EQ(v->Btn_Next->position(), Vec2(725.42f, 188.03f));
    EXPECT_EQ(v->Btn_Prev->opacity(), 150);
    // Page 1 holds five buttons, 120 apart: button 1 at x 150, button 5 at 630.
    for (int k = 1; k <= 5; ++k)
        EXPECT_FLOAT_EQ(v->Category_Btn[k - 1]->position().x, 150 + 120.0f * (k - 1));
    EXPECT_EQ(v->Item_Scroll[3]->getAllCells().back()->tag(), 413);
    EXPECT_EQ(v->Char_Layer->numberOfRunningActions(), 1u) << "she turns now and then";
}

TEST_F(DressUpTest, TheMakeupLookIsWornFromTheDressUpPictures) {
    DressUp_View* v = enterDressUp();
    // Written straight to the shared look, as if chosen on another screen. Leaving and coming back
    // then makes a new screen build itself from these values.
    Earing = 4, Blusher = 6, EyeShadow = 3, Lipstick = 2, Hair = 5;
    v->keyBackClicked();
    ASSERT_TRUE(reach("Level_Screen", 1.0));
    tapOn("Dress_Home");
    ASSERT_TRUE(reach("DressUp_View", 1.0));
    // The old pointer belongs to the screen that was left, so the new one has to be fetched before
    // any check.
    v = view();
    EXPECT_EQ(v->Char_Earing->imageFile(), "Dressup_Char_Earing4.png");
    EXPECT_TRUE(v->Char_Earing->isVisible());
    EXPECT_EQ(v->Char_Blusher->imageFile(), "blush6.png");
    EXPECT_TRUE(v->Char_Blusher->isVisible());
    EXPECT_EQ(v->Char_EyeShadow->imageFile(), "Dressup_EyeShadow3.png");
    EXPECT_EQ(v->Char_Lips->imageFile(), "Dressup_Lips2.png");
    EXPECT_EQ(v->Char_Hair->imageFile(), "DressUp_Char_hair5.png");
}

TEST_F(DressUpTest, TheClothingRuleKeepsADressOrATopWithABottom) {
    DressUp_View* v = enterDressUp();
    // Puts on top 2 and bottom 4, so that the first step has two halves to take off.
    choose(502);
    choose(604);
    struct Step {
        int tag;
        // The expected globals after the tap, where 0 means that the piece is not worn.
        int top, bottom, dress;
    };
    // The order counts, as each step starts from what the one before left. After 605 she wears top
    // 1 and bottom 5; 701 clears both, so 503 finds no bottom and fills in bottom 1; 602 then
    // finds top 3 in place and keeps it.
    const Step steps[] = {
        {703, 0, 0, 3},                  // a full dress over top 2 and bottom 4
        {605, 1, 5, 0},                  // a bottom: top 1 fills in
        {701, 0, 0, 1}, {503, 3, 1, 0},  // a top: bottom 1 fills in
        {602, 3, 2, 0},                  // halves swap without filling in
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tag);
        // Drops the sounds of earlier steps, so the counts below belong to this tap alone.
        game->clearRequests();
        choose(s.tag);
        EXPECT_EQ(Dress_Top, s.top);
        EXPECT_EQ(Dress_Botum, s.bottom);
        EXPECT_EQ(Full_Dress, s.dress);
        EXPECT_EQ(v->Char_Top->isVisible(), s.top != 0);
        EXPECT_EQ(v->Char_Bottom->isVisible(), s.bottom != 0);
        EXPECT_EQ(v->Char_FullDress->isVisible(), s.dress != 0);
        // The file name is built from the number, so a piece at 0 has no picture to compare.
        if (s.top) {
            EXPECT_EQ(v->Char_Top->imageFile(),
                      "Dressup_Char_Top" + std::to_string(s.top) + ".png");
        }
        if (s.bottom) {
            EXPECT_EQ(v->Char_Bottom->imageFile(),
                      "Dressup_Char_Down" + std::to_string(s.bottom) + ".png");
        }
        EXPECT_EQ(voices(), 0) << "clothes get no praise";
        EXPECT_EQ(count(game->effectsPlayed(), "object_tap_sparkle.mp3"), 1);
    }
}

TEST_F(DressUpTest, TheNecklaceNoneCellTakesItOffWithSoundAndSparkleButNoVoice) {
    DressUp_View* v = enterDressUp();
    game->clearRequests();
    choose(402);
    EXPECT_EQ(Necklass, 2);
    EXPECT_TRUE(v->Char_Necklace->isVisible());
    EXPECT_EQ(voices(), 1);
    // Without this wait the voice would still be locked by the necklace, and the silence below
    // would say nothing about the none cell.
    game->advance(1.1);  // the lock is free again
    game->clearRequests();
    // Cell 413 writes 0 to the look, not 13, and hides the layer.
    choose(413);
    EXPECT_EQ(Necklass, 0);
    EXPECT_FALSE(v->Char_Necklace->isVisible());
    EXPECT_EQ(count(game->effectsPlayed(), "object_tap_sparkle.mp3"), 1);
    EXPECT_EQ(voices(), 0);
}

TEST_F(DressUpTest, ThePraiseVoiceIsLockedForOnePointZeroFiveSeconds) {
    DressUp_View* v = enterDressUp();
    game->clearRequests();
    // The first choice is applied at 0.5 s and speaks; the second, at about 1.05 s, falls inside
    // the lock and stays silent.
    choose(203);  // eye mask
    choose(305);  // earrings, 0.55 s later
    EXPECT_EQ(voices(), 1);
    EXPECT_NE(v->Voice_Id, 0u);
    // This brings the clock to 1.55 s, which is 0.5 + 1.05. A lock started anew by the refused
    // voice would last until about 2.1 s, so the zero below also shows that a refusal does not
    // extend it.
    game->advance(0.45);
    EXPECT_EQ(v->Voice_Id, 0u);
    choose(807);
    EXPECT_EQ(voices(), 2);

    // Drawn by a random number mod 9: the thank-you twice as often as any other.
    std::map<std::string, int> heard;
    // 1800 draws over 9 outcomes give about 200 for each. Two outcomes lead to the thank-you,
    // hence 400 for it, and 60 is the room left for chance.
    for (int i = 0; i < 1800; ++i) {
        game->clearRequests();
        v->setVoice();
        v->playVoice();
        for (const std::string& e : game->effectsPlayed()) ++heard[e];
    }
    // The map takes in whatever effect was played, so a size of 8 means that every clip came up
    // and nothing else did.
    EXPECT_EQ(heard.size(), 8u);
    for (const auto& [voice, times] : heard)
        EXPECT_NEAR(times, voice == "thankyou.mp3" ? 400 : 200, 60) << voice;
}

TEST_F(DressUpTest, PagesTurnInOnePointTwoAndOnePointOneSeconds) {
    DressUp_View* v = enterDressUp();
    tapNode(*v->Btn_Next);
    // Page_First is the number of the first button on the page: 1 or 6. It changes at the tap,
    // before the buttons have finished moving.
    EXPECT_EQ(v->Page_First, 6);
    EXPECT_EQ(v->Btn_Next->opacity(), 150);
    EXPECT_EQ(v->Btn_Prev->opacity(), 255);
    game->advance(0.3);
    game->clearRequests();
    tapNode(*v->Btn_Next);  // disabled now
    tapNode(*v->Btn_Prev);  // the page is still turning
    EXPECT_TRUE(game->effectsPlayed().empty());
    EXPECT_EQ(v->Page_First, 6);
    // The two waits make 1.15 s, just short of the 1.2 s turn, so a button must still be moving;
    // 0.1 s later none may be.
    game->advance(0.85);
    EXPECT_TRUE(moving(v->Category_Btn, 6, 9));
    game->advance(0.1);
    EXPECT_FALSE(moving(v->Category_Btn, 1, 9));
    // Page 2 has four buttons, set wider apart than on page 1: x 170, 305, 440 and 575.
    for (int k = 6; k <= 9; ++k)
        EXPECT_FLOAT_EQ(v->Category_Btn[k - 1]->position().x, 170 + 135.0f * (k - 6));
    game->advance(0.3);  // the Prev button's own bounce
    tapNode(*v->Btn_Prev);
    EXPECT_EQ(v->Page_First, 1);
    // Turning back is the shorter move: still running at 1.05 s, over by 1.15 s.
    game->advance(1.05);
    EXPECT_TRUE(moving(v->Category_Btn, 1, 5));
    game->advance(0.1);
    EXPECT_FALSE(moving(v->Category_Btn, 1, 9));
    for (int k = 1; k <= 5; ++k)
        EXPECT_FLOAT_EQ(v->Category_Btn[k - 1]->position().x, 150 + 120.0f * (k - 1));
    // Index 5 is button 6, the first of page 2. The window is 768 design units wide, so it waits
    // beyond the right edge.
    EXPECT_GT(v->Category_Btn[5]->position().x, 768) << "page 2 has left";
}

// A category button's bounce is no page change: the arrows answer at once after its tap.
TEST_F(DressUpTest, TheArrowsAnswerRightAfterACategoryTap) {
    DressUp_View* v = enterDressUp();
    tapNode(*v->Category_Btn[2]);
    game->advance(0.1);
    // Guards the test itself: had the bounce already ended, the arrow would answer anyway and
    // nothing would be shown.
    ASSERT_GT(v->Category_Btn[2]->numberOfRunningActions(), 0u) << "still bouncing";
    tapNode(*v->Btn_Next);
    EXPECT_EQ(v->Page_First, 6);
    EXPECT_FALSE(v->Scroll_Bg->isVisible());
    // Button 7 is on page 2, so the page turn of 1.2 s has to be over before it can be tapped.
    game->advance(1.5);
    tapNode(*v->Category_Btn[6]);
    game->advance(0.1);
    tapNode(*v->Btn_Prev);
    EXPECT_EQ(v->Page_First, 1);
}

TEST_F(DressUpTest, TheArrowSlidesThePanelDownFromWhereverAndBack) {
    DressUp_View* v = enterDressUp();
    tapNode(*v->Panel_Arrow);
    // The arrow's tag holds the panel's state, 1 for down and 0 for up, and it switches at the tap
    // rather than at the end of the slide.
    EXPECT_EQ(v->Panel_Arrow->tag(), 1);
    game->advance(0.15);  // half way down
    // The slide runs from y -150 to -300. A value strictly between them shows that the panel moves
    // gradually and does not jump.
    float partWay = v->Panel_Layer->position().y;
    EXPECT_LT(partWay, -150);
    EXPECT_GT(partWay, -300);
    game->advance(0.35);
    EXPECT_FLOAT_EQ(v->Panel_Layer->position().y, -300);
    EXPECT_FLOAT_EQ(v->Panel_Arrow->rotation(), 180);

    // Slid away, only the arrow answers, and the others stay silent.
    game->clearRequests();
    tapNode(*v->Btn_Next);
    tapNode(*v->Category_Btn[0]);
    EXPECT_TRUE(game->effectsPlayed().empty());
    EXPECT_EQ(v->Page_First, 1);
    EXPECT_FALSE(v->Scroll_Bg->isVisible());

    tapNode(*v->Panel_Arrow);
    EXPECT_EQ(v->Panel_Arrow->tag(), 0);
    game->advance(0.4);
    EXPECT_FLOAT_EQ(v->Panel_Layer->position().y, -150);
    EXPECT_FLOAT_EQ(v->Panel_Arrow->rotation(), 0);
}

TEST_F(DressUpTest, OneStripOpensAtATimeAndTheOthersStopListening) {
    DressUp_View* v = enterDressUp();
    tapNode(*v->Category_Btn[2]);
    EXPECT_TRUE(v->Scroll_Bg->isVisible());
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        VEScrollView* strip = v->Item_Scroll[i];
        // The open strip stands at x 665, inside the window; the others are parked at 1200, past
        // its right edge of 768. Touch must be off for them as well.
        EXPECT_EQ(strip->position(), i == 2 ? Vec2(665, 565) : Vec2(1200, 620));
        EXPECT_EQ(strip->isTouchEnabled(), i == 2);
    }
    // A tap on it flies a sparkle and puts the earring on; sparkles go when done.
    Vec2 c = centre(*cell(*v->Item_Scroll[2], 303));
    game->tap(c.x, c.y);
    game->advance(0.55);
    EXPECT_EQ(Earing, 3);
    EXPECT_GT(particles(*v), 0);
    game->advance(3.0);
    EXPECT_EQ(particles(*v), 0);
}

TEST_F(DressUpTest, BadInputLeavesNothingStuck) {
    // The act receives the screen of a newly launched game and may leave it, so the common checks
    // after it fetch the screen again.
    struct Case {
        const char* what;
        std::function<void(DressUp_View&)> act;
    };
    const Case cases[] = {
        {"a tap on a button still sliding in",
         [this](DressUp_View& v) {
             v.keyBackClicked();
             ASSERT_TRUE(reach("Level_Screen", 1.0));
             tapOn("Dress_Home");
             ASSERT_TRUE(reach("DressUp_View", 1.0));
             // Far short of the 2.1 s that enterDressUp() waits, so the button is still on its way
             // in.
             game->advance(0.4);
             game->clearRequests();
             tapNode(*view()->Category_Btn[0]);
             EXPECT_TRUE(game->effectsPlayed().empty());
             // Lets the slide finish, or the closing tap on a category would be ignored as well.
             game->advance(2.0);
         }},
        {"a second finger taps while the first drags the strip",
         [this](DressUp_View& v) {
             tapNode(*v.Category_Btn[0]);
             game->advance(0.5);
             game->touchDown(700, 500);
             game->touchMove(700, 560);
             Vec2 b = centre(*v.Category_Btn[1]);
             game->touchDown(b.x, b.y, 1);
             game->touchUp(b.x, b.y, 1);
             // Strip 0 still inside the window means that the second finger did not switch to
             // category 2.
             EXPECT_TRUE(v.Item_Scroll[0]->position().x < 768) << "the second finger is ignored";
             game->touchUp(700, 560);
         }},
        {"the system cancels a drag",
         [this](DressUp_View& v) {
             tapNode(*v.Category_Btn[0]);
             game->advance(0.5);
             game->touchDown(700, 500);
             game->touchMove(700, 560);
             game->touchCancel(700, 560);
         }},
        {"background mid-drag",
         [this](DressUp_View& v) {
             tapNode(*v.Category_Btn[0]);
             game->advance(0.5);
             game->touchDown(700, 500);
             game->touchMove(700, 560);
             // No touch up or cancel follows, so going to the background has to end the drag by
             // itself.
             game->background();
             game->foreground();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own game, so a finger left down by one cannot disturb the next.
        launch();
        c.act(*enterDressUp());
        game->advance(0.5);
        DressUp_View* v = view();
        ASSERT_NE(v, nullptr);
        for (VEScrollView* strip : v->Item_Scroll) EXPECT_FALSE(strip->m_bTouching);
        // The screen still answers a tap on a category.
        game->clearRequests();
        tapNode(*v->Category_Btn[4]);
        // Comparing the whole list also rules out a second sound, such as one from a touch that
        // ended late.
        EXPECT_EQ(game->effectsPlayed(), std::vector<std::string>{"tap.mp3"});
        EXPECT_EQ(v->Item_Scroll[4]->position(), Vec2(665, 565));
    }
}

TEST_F(DressUpTest, TheBackKeyMidDragLeavesForTheSelection) {
    DressUp_View* v = enterDressUp();
    tapNode(*v->Category_Btn[1]);
    game->touchDown(700, 500);
    game->touchMove(700, 540);
    // Forgets the category tap's sound, leaving the back key's as the only one allowed below.
    game->clearRequests();
    game->back();
    EXPECT_EQ(game->effectsPlayed(), std::vector<std::string>{"tap.mp3"});
    game->step();
    EXPECT_EQ(game->scenesEntered().back(), "Level_Screen");
    // The finger comes up after its screen has gone. The late event must not move the game on from
    // the selection.
    game->touchUp(700, 540);
    game->advance(0.5);
    EXPECT_EQ(game->scenesEntered().back(), "Level_Screen");
}
