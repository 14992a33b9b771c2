// The makeup activity driven by touch: the face built from the look, the panel's hit chain,
// strip taps and their delayed application, painting with the three tools, and bad input.
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "game/Globals.h"
#include "game/makeup/Mackup_view.h"
#include "tests/game/ActivityTest.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {

// Works with real touches where it can: a category button opens its strip, a cell tap is applied
// after a delay, and an armed tool is then dragged over the face. The waits in the helpers keep
// these steps from overlapping.
class MakeupTest : public ActivityTest {
protected:
    Mackup_view* enterMakeup() {
        enter("Makeup_Home", "Mackup_view");
        game->advance(0.3);  // the page-1 buttons have slid in
        return view();
    }
    // Null when another screen is up. After leaving and returning it gives the new screen, while
    // older pointers still mean the one that was left.
    Mackup_view* view() { return dynamic_cast<Mackup_view*>(game->screen()); }
    VEScrollView* strip(int index) { return view()->Item_Scroll[index]; }
    // A closed strip is parked at x 1200 and the window is 768 wide, so a position below 768 means
    // that it has come in.
    bool isOpen(int index) { return strip(index)->position().x < 768; }
    // Opens a category by its button and taps an item cell of its strip (items 1..4 show).
    void choose(Sprite* button, int tag) {
        tapNode(*button);
        // The strip has to slide in first, as the tap goes to where the cell is on the screen.
        game->advance(0.45);
        // Strips count from 0 and tags from 100: 503 / 100 - 1 = 4, so the fifth strip holds cells
        // 501 and up.
        tapNode(*cell(*strip(tag / 100 - 1), tag));
        // Just past the 0.5 s after which a strip tap is applied, so the look or the armed tool
        // can be checked on return.
        game->advance(0.55);
    }
    void nextPage() {
        // Touch is off for about half a second while a page turns. The wait below outlasts it, so
        // the next tap is not lost.
        tapNode(*view()->Btn_Next);
        game->advance(0.6);
    }
};

}  // namespace

TEST_F(MakeupTest, AFreshGameShowsTheDefaultFaceWithEverythingParked) {
    Mackup_view* v = enterMakeup();
    ASSERT_NE(v, nullptr);
    // Each row is a layer, its picture and whether it shows. Hidden layers are given a picture as
    // well, so both parts are checked.
    expectLayers({{v->Char_Hair, "Mackup_char_hair8.png", true},
                  {v->Char_EyeBall, "Mackup_char_eyeBall_defolt.png", true},
                  {v->Char_EyeBrow, "Mackup_char_eyebrow1.png", true},
                  {v->Char_EyeLash, "Mackup_char_eyelash1.png", true},
                  {v->Char_Lips, "Mackup_char_lips8.png", true},
                  {v->Char_EyeLiner, "Mackup_char_eyeliner1.png", false},
                  {v->Char_EyeShadow, "Mackup_char_eyeshadow8.png", false},
                  {v->Char_Blusher, "Mackup_char_blusher1.png", false},
                  {v->Char_Earing, "Mackup_char_earing1.png", false}});
    EXPECT_FLOAT_EQ(v->scaleY(), 0.75f);
    EXPECT_FLOAT_EQ(v->Mackup_Bg->scaleY(), 1.35f);
    EXPECT_FLOAT_EQ(v->Panel_Layer->position().y, -140);
    EXPECT_EQ(v->Btn_Prev->opacity(), 150);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(strip(i)->position(), Vec2(1200, 470)) << i;
    // Eight cells, 901 to 908, the last being the none cell.
    EXPECT_EQ(strip(8)->getAllCells().size(), 8u);
    EXPECT_EQ(strip(8)->getAllCells().back()->tag(), 908);
    EXPECT_FLOAT_EQ(strip(8)->getAllCells().back()->position().x,
                    strip(8)->getAllCells().back()->contentSize().width / 2 + 20);
    // The lipstick that follows the finger is flattened to height 0 while it is not in use.
    EXPECT_FLOAT_EQ(v->Move_Lipstick->scaleY(), 0);
    // Page 1 buttons stand in place, while those of other pages wait at x -200, left of the
    // window.
    EXPECT_FLOAT_EQ(v->Panel_Hair->position().x, 189.43f);
    EXPECT_FLOAT_EQ(v->Panel_EyeBrow->position().x, -200);
}

TEST_F(MakeupTest, AChosenLookIsBuiltBackOnTheNextVisit) {
    Mackup_view* v = enterMakeup();
    // Chosen elsewhere (the dress-up screen writes the same globals).
    Hair = 3, EyeShadow = 6, Earing = 2;
    // Leaving and entering again is what makes a new screen read the globals set above.
    v->keyBackClicked();
    ASSERT_TRUE(reach("Level_Screen", 1.0));
    tapOn("Makeup_Home");
    ASSERT_TRUE(reach("Mackup_view", 1.0));
    v = view();
    EXPECT_EQ(v->Char_Hair->imageFile(), "Mackup_char_hair3.png");
    EXPECT_EQ(v->Char_EyeShadow->imageFile(), "Mackup_char_eyeshadow6.png");
    EXPECT_TRUE(v->Char_EyeShadow->isVisible());
    EXPECT_EQ(v->Char_Earing->imageFile(), "Mackup_char_earing2.png");
    EXPECT_TRUE(v->Char_Earing->isVisible());
}

TEST_F(MakeupTest, ThePanelTapFollowsItsHitChain) {
    struct Case {
        const char* what;
        std::function<void(Mackup_view&)> arrange;  // before the tap
        std::function<Sprite*(Mackup_view&)> target;
        // The strip expected to be open after the tap, including one that the arrange step opened
        // already.
        int opened;  // strip index, or -1 for none
        int toolNo;  // while the finger is down
        int page;
        bool sound;
    };
    // Ends with strip 4 open and the shadow brush armed. That is why the armed case expects 4 as
    // the open strip although its own tap opens none.
    auto armShadow = [this](Mackup_view& v) {
        nextPage();
        choose(v.Panel_EyeShadow, 503);
        game->advance(0.5);
    };
    const Case cases[] = {
        {"disabled Prev falls through", [](Mackup_view&) {},
         [](Mackup_view& v) { return v.Btn_Prev; }, -1, 0, 1, false},
        {"Next pages forward", [](Mackup_view&) {}, [](Mackup_view& v) { return v.Btn_Next; }, -1,
         0, 2, true},
        {"hair", [](Mackup_view&) {}, [](Mackup_view& v) { return v.Panel_Hair; }, 0, 0, 1, true},
        {"an unarmed blusher brush does nothing", [](Mackup_view&) {},
         [](Mackup_view& v) { return v.Panel_BlusherBrush; }, -1, 0, 1, false},
        {"an unarmed shadow brush opens eye shadow", [this](Mackup_view&) { nextPage(); },
         [](Mackup_view& v) { return v.Panel_ShadowBrush; }, 4, 0, 2, true},
        {"an armed shadow brush is picked up", armShadow,
         [](Mackup_view& v) { return v.Panel_ShadowBrush; }, 4, 2, 2, true},
        {"either lash button opens lashes",
         [this](Mackup_view&) {
             // Two pages on, to page 3, where the lash buttons are.
             nextPage();
             nextPage();
         },
         [](Mackup_view& v) { return v.Panel_EyeLash1; }, 6, 0, 3, true},
        {"a button still bouncing is ignored",
         [this](Mackup_view& v) {
             // The first tap opens strip 1 and starts the bounce. The tap under test comes 0.2 s
             // later, so strip 1 is expected open but no new sound.
             tapNode(*v.Panel_Eye);
             game->advance(0.2);
         },
         [](Mackup_view& v) { return v.Panel_Eye; }, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        launch();
        Mackup_view* v = enterMakeup();
        c.arrange(*v);
        // Drops the sounds made while arranging, so that the sound check concerns only the tap
        // under test.
        game->clearRequests();
        Vec2 at = centre(*c.target(*v));
        game->touchDown(at.x, at.y);
        // Checked before the finger lifts, because lifting lets go of the tool. 0 is no tool, 1
        // the blusher brush, 2 the shadow brush.
        EXPECT_EQ(v->Tool_No, c.toolNo);
        game->touchUp(at.x, at.y);
        game->advance(0.1);
        // Looks at all nine strips, so a second open one fails too. With -1 expected no index
        // matches, and every strip must be closed.
        for (int i = 0; i < 9; ++i) EXPECT_EQ(isOpen(i), i == c.opened) << "strip " << i;
        EXPECT_EQ(v->Page_No, c.page);
        EXPECT_EQ(!game->effectsPlayed().empty(), c.sound);
    }
}

TEST_F(MakeupTest, QuickStripTapsGiveOneApplicationOfTheLatest) {
    Mackup_view* v = enterMakeup();
    tapNode(*v->Panel_Hair);
    game->advance(0.45);
    game->clearRequests();
    tapNode(*cell(*strip(0), 102));
    // The layer stops taking touches until the choice is applied, yet the strip still takes the
    // next tap.
    EXPECT_FALSE(v->isTouchEnabled());
    game->advance(0.2);
    tapNode(*cell(*strip(0), 104));
    // Now 0.45 s after the first tap and 0.25 s after the second.
    game->advance(0.25);
    EXPECT_EQ(Hair, 8) << "nothing applied before 0.5 s";
    game->advance(0.1);
    // At 0.55 s the choice is in. The delay therefore runs from the first tap, as one restarted by
    // the second would end at 0.7 s, but the value is that of the last tap, 104.
    EXPECT_EQ(Hair, 4);
    EXPECT_EQ(v->Char_Hair->imageFile(), "Mackup_char_hair4.png");
    EXPECT_TRUE(v->isTouchEnabled());
    // Long enough for a second application to show up, if the second tap had started one of its
    // own.
    game->advance(1.0);
    EXPECT_EQ(count(game->effectsPlayed(), "object_tap_sparkle.mp3"), 1);
    EXPECT_EQ(count(game->effectsPlayed(), "tap.mp3"), 2);
}

TEST_F(MakeupTest, NoneCellsTakeTheItemOffAndTheLipstickStaysArmed) {
    Mackup_view* v = enterMakeup();
    choose(v->Panel_Eye, 203);
    EXPECT_EQ(EyeBall, 3);
    // The handler is called directly because cell 211 is too far down the strip to be tapped
    // without scrolling.
    v->leftScrollTouchHandler(cell(*strip(1), 211));
    game->advance(0.55);
    // The none cell stores 0, and the eyes go back to the default picture rather than being
    // hidden.
    EXPECT_EQ(EyeBall, 0);
    EXPECT_EQ(v->Char_EyeBall->imageFile(), "Mackup_char_eyeBall_defolt.png");

    // The lipstick is on page 3, two turns away.
    nextPage();
    nextPage();
    choose(v->Panel_Lipstick, 902);
    EXPECT_EQ(v->Panel_Lipstick->tag(), 1);
    v->leftScrollTouchHandler(cell(*strip(8), 908));
    game->advance(0.55);
    // Unlike the eyes' none cell, 908 stores 8 and not 0. Only the layer's visibility tells that
    // the lips were taken off.
    EXPECT_EQ(Lipstick, 8);
    EXPECT_FALSE(v->Char_Lips->isVisible());
    EXPECT_EQ(v->Panel_Lipstick->tag(), 1) << "908 does not disarm";
    // Painting after it writes 8 and shows lips 8.
    Vec2 b = centre(*v->Panel_Lipstick);
    game->touchDown(b.x, b.y);
    // Two moves are needed: contact is judged from the previous point, so the first one alone
    // would not count as touching the lips.
    game->touchMove(380, 400);
    game->touchMove(384, 381);
    game->touchUp(384, 381);
    EXPECT_EQ(Lipstick, 8);
    EXPECT_TRUE(v->Char_Lips->isVisible());
    EXPECT_EQ(v->Char_Lips->imageFile(), "Mackup_char_lips8.png");
}

TEST_F(MakeupTest, OpeningACategoryDisarmsAndStopsThePulse) {
    Mackup_view* v = enterMakeup();
    choose(v->Panel_Blusher, 304);
    // Choosing a colour only arms the brush, which tag 1 records. The look itself changes later,
    // at the first contact with the cheeks.
    EXPECT_EQ(v->Panel_BlusherBrush->tag(), 1);
    EXPECT_EQ(v->Panel_BlusherBrush->numberOfRunningActions(), 1u) << "pulsing";
    EXPECT_EQ(Blusher, 0) << "written only when painted";
    tapNode(*v->Panel_Hair);
    EXPECT_EQ(v->Panel_BlusherBrush->tag(), 0);
    game->advance(0.5);
    EXPECT_EQ(v->Panel_BlusherBrush->numberOfRunningActions(), 0u);
    // The pulse changes the brush's scale, so stopping it must also bring back the resting height,
    // or the brush would stay at a size from mid-pulse.
    EXPECT_FLOAT_EQ(v->Panel_BlusherBrush->scaleY(), POSY());
}

TEST_F(MakeupTest, TheDraggedToolAndItsStampStayUnderTheFinger) {
    Mackup_view* v = enterMakeup();
    choose(v->Panel_Blusher, 302);
    Vec2 b = centre(*v->Panel_BlusherBrush);
    game->touchDown(b.x, b.y);
    EXPECT_EQ(v->Tool_No, 1);
    EXPECT_NEAR(onScreen(*v->Move_BlusherBrush).distance(b), 0, 0.5f) << "picked up at the finger";
    for (Vec2 p : {Vec2(300, 800), Vec2(520, 300)}) {
        game->touchMove(p.x, p.y);
        game->touchMove(p.x, p.y);  // no distance: one stamp at the finger
        EXPECT_NEAR(onScreen(*v->Move_BlusherBrush).distance(p), 0, 0.5f) << p.x << "," << p.y;
        Vec2 stamp = onScreen(*v->Erase_Brush);
        EXPECT_NEAR(stamp.x, p.x, 0.5f);
        // The stamp's offset of 70 is in layer units, and the layer is squeezed to 0.75 in height:
        // 70 * 0.75 = 52.5. With the finger at y 800 the stamp is at 852.5.
        EXPECT_NEAR(stamp.y, p.y + 70 * 0.75f, 0.5f) << "70 above the tool, in the squeezed layer";
    }
    game->touchUp(520, 300);
    // Time for the tool to fly back to its button before its place is checked.
    game->advance(0.25);
    EXPECT_NEAR(onScreen(*v->Move_BlusherBrush).distance(centre(*v->Panel_BlusherBrush)), 0, 1)
        << "flown home onto its button";
    // At home the two sprites swap: the dragged one is flat again and the one on the panel has its
    // full height.
    EXPECT_FLOAT_EQ(v->Move_BlusherBrush->scaleY(), 0);
    EXPECT_FLOAT_EQ(v->Panel_BlusherBrush->scaleY(), POSY());
    EXPECT_EQ(v->Panel_BlusherBrush->tag(), 1) << "still armed";
}

TEST_F(MakeupTest, AStrokeWritesTheLookOnlyWhenItReachesTheTarget) {
    Mackup_view* v = enterMakeup();
    choose(v->Panel_Blusher, 304);
    Vec2 b = centre(*v->Panel_BlusherBrush);
    // Around the panel and the hair, never near the cheeks.
    game->touchDown(b.x, b.y);
    for (Vec2 p : {Vec2(600, 300), Vec2(700, 700), Vec2(100, 900), Vec2(80, 300)})
        game->touchMove(p.x, p.y);
    game->touchUp(80, 300);
    // The brush was armed with colour 4 and dragged about, but without contact the look keeps its
    // 0.
    EXPECT_EQ(Blusher, 0);
    EXPECT_FALSE(v->Char_Blusher->isVisible());
    EXPECT_NE(v->Char_Blusher->tag(), 1);

    // The brush must be home from the first stroke before it can be picked up again.
    game->advance(0.3);
    game->touchDown(b.x, b.y);
    game->touchMove(400, 420);
    game->touchMove(400, 420);  // contact is judged at the last stamp, by the previous point
    EXPECT_EQ(Blusher, 4) << "written at the first contact";
    // Tag 1 marks the layer as being painted. It goes back to 0 when the finger lifts, while the
    // colour and the picture stay.
    EXPECT_EQ(v->Char_Blusher->tag(), 1);
    EXPECT_EQ(v->Char_Blusher->imageFile(), "Mackup_char_blusher4.png");
    EXPECT_TRUE(v->Char_Blusher->isVisible());
    game->touchUp(400, 420);
    EXPECT_EQ(v->Char_Blusher->tag(), 0);
}

TEST_F(MakeupTest, NoToolStaysInTheAirWhateverTheFingersDo) {
    struct Case {
        const char* what;
        std::function<void(Mackup_view&)> meanwhile;  // while one finger holds the brush
    };
    const Case cases[] = {
        {"the system cancels the touch", [this](Mackup_view&) { game->touchCancel(400, 420); }},
        {"a second finger on the armed lipstick comes and goes",
         [this](Mackup_view& v) {
             // Touch id 1 is the second finger. Neither its press nor its release may drop the
             // brush that the first finger holds.
             game->touchDown(100, 100, 1);
             EXPECT_EQ(v.Tool_No, 1);
             game->touchUp(100, 100, 1);
             EXPECT_EQ(v.Tool_No, 1);
             game->touchUp(400, 420);
         }},
        {"a second finger taps the open strip",
         [this](Mackup_view& v) {
             // Strip 2 is already open, as the brush was armed from it.
             Vec2 c = centre(*cell(*strip(2), 302));
             game->touchDown(c.x, c.y, 1);
             game->touchUp(c.x, c.y, 1);
             // Covers the 0.5 s delay of the strip tap, during which the layer's touch is off. It
             // must be on again even though a tool was in use.
             game->advance(0.6);
             EXPECT_TRUE(v.isTouchEnabled());
             game->touchUp(400, 420);  // the first finger's end may come late
         }},
        {"the game goes to the background and back",
         [this](Mackup_view&) {
             game->background();
             game->foreground();
             game->touchCancel(400, 420);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, so no finger or tool is carried over from the last one.
        launch();
        Mackup_view* v = enterMakeup();
        choose(v->Panel_Blusher, 302);
        Vec2 b = centre(*v->Panel_BlusherBrush);
        game->touchDown(b.x, b.y);
        game->touchMove(400, 420);
        c.meanwhile(*v);
        // Time for the brush to fly home. The checks after it are the same for every case, however
        // the stroke ended.
        game->advance(0.3);
        EXPECT_EQ(v->Tool_No, 0);
        EXPECT_FLOAT_EQ(v->Move_BlusherBrush->scaleY(), 0) << "flattened at home";
        EXPECT_FLOAT_EQ(v->Panel_BlusherBrush->scaleY(), POSY());
        EXPECT_NE(v->Char_Blusher->tag(), 1);
        // And the screen still answers: the brush can be picked up again.
        game->touchDown(b.x, b.y);
        EXPECT_EQ(v->Tool_No, 1);
        game->touchUp(b.x, b.y);
    }
}

TEST_F(MakeupTest, ADragOnTheLeftOfTheOpenStripScrollsItAndPaintingIsUnaffected) {
    Mackup_view* v = enterMakeup();
    tapNode(*v->Panel_Eye);
    game->advance(1.0);
    float before = strip(1)->getContentOffset().y;
    game->touchDown(610, 460);
    // Ten moves of 10 make 100 units upward. The check asks for more than 50 only, so the strip
    // need not follow the finger exactly.
    for (int i = 1; i <= 10; ++i) {
        game->touchMove(610, 460 + 10.0f * i);
        game->step();
    }
    // This drag starts on the strip itself at x 610, left of 650, and still counts as scrolling.
    EXPECT_TRUE(isScrollViewTouch);
    game->touchUp(610, 560);
    EXPECT_GT(strip(1)->getContentOffset().y, before + 50);

    // A stroke from the panel that wanders over the strip does not scroll it.
    choose(v->Panel_Blusher, 301);
    before = strip(2)->getContentOffset().y;
    Vec2 b = centre(*v->Panel_BlusherBrush);
    game->touchDown(b.x, b.y);
    game->touchMove(610, 460);
    // The same x of 610 does not count when the stroke began on the panel: where the finger went
    // down decides here.
    EXPECT_FALSE(isScrollViewTouch);
    game->touchMove(700, 560);
    EXPECT_TRUE(isScrollViewTouch) << "right of 650 as ever";
    game->touchUp(700, 560);
    // The flag is set by now, but the strip has not moved, because the finger never went down on
    // it.
    EXPECT_FLOAT_EQ(strip(2)->getContentOffset().y, before);
}

TEST_F(MakeupTest, PagesTakeHalfASecondAndSparklesDoNotPileUp) {
    Mackup_view* v = enterMakeup();
    tapNode(*v->Btn_Next);
    EXPECT_FALSE(v->isTouchEnabled());
    EXPECT_EQ(v->Page_No, 2);
    // Touch is still off at 0.45 s and on again by 0.55 s, which brackets the half second.
    game->advance(0.45);
    EXPECT_FALSE(v->isTouchEnabled());
    game->advance(0.1);
    EXPECT_TRUE(v->isTouchEnabled());
    // The pages have changed places: the page 2 button stands in its spot and the page 1 button
    // waits at -200.
    EXPECT_FLOAT_EQ(v->Panel_EyeBrow->position().x, 147.94f);
    EXPECT_FLOAT_EQ(v->Panel_Hair->position().x, -200);
    game->advance(0.5);
    EXPECT_FLOAT_EQ(v->Btn_Next->scaleX(), 1) << "the bounce ends at scale 1";

    // Six choices in a row, two of them repeats, each adding sparkles. After 3 s without a tap
    // none may be left on the screen.
    for (int tag : {401, 402, 403, 404, 401, 402}) choose(v->Panel_EyeBrow, tag);
    EXPECT_GT(particles(*v), 0);
    game->advance(3.0);
    EXPECT_EQ(particles(*v), 0);
}

TEST_F(MakeupTest, TheBackKeyMidStrokeLeavesForTheSelectionAtOnce) {
    Mackup_view* v = enterMakeup();
    choose(v->Panel_Blusher, 303);
    Vec2 b = centre(*v->Panel_BlusherBrush);
    game->touchDown(b.x, b.y);
    // The first of the two moves brings the brush to the cheek and the second makes the contact,
    // so the look is written before the back key comes.
    game->touchMove(400, 420);
    game->touchMove(400, 420);
    game->clearRequests();
    game->back();
    EXPECT_EQ(game->effectsPlayed(), std::vector<std::string>{"tap.mp3"});
    game->step();
    EXPECT_EQ(game->scenesEntered().back(), "Level_Screen");
    // The finger goes on moving and lifts after its screen has gone. The colour painted before, 3,
    // must survive that and the selection must stay up.
    game->touchMove(420, 420);
    game->touchUp(420, 420);
    game->advance(0.5);
    EXPECT_EQ(Blusher, 3);
}

// A normal visit is quiet: the strips' diagnostics are debug lines, and none carries an
// address even when they are on.
TEST_F(MakeupTest, AVisitAndAStripTapLogNothingByDefaultAndNoAddressWithDebugLines) {
    Mackup_view* v = enterMakeup();
    choose(v->Panel_Hair, 102);
    nextPage();
    tapNode(*v->Btn_Prev);
    game->advance(0.6);
    for (const std::string& line : game->logs()) {
        EXPECT_EQ(line.find("scroll type"), std::string::npos) << line;
        EXPECT_EQ(line.find("click node"), std::string::npos) << line;
        EXPECT_EQ(line.find("Prv"), std::string::npos) << line;
    }

    // Switched on before the launch, so the new game's lines are caught from its start.
    engine::setDebugLog(true);
    launch();
    v = enterMakeup();
    choose(v->Panel_Hair, 102);
    // Put back before the checks, so that later tests do not run with debug lines on.
    engine::setDebugLog({});
    // Exactly one line shows that debug lines really were on; otherwise the search for addresses
    // would pass on a log with none of them in it.
    EXPECT_EQ(count(game->logs(), "click node 1 tag 102"), 1);
    const std::regex address("0x[0-9a-fA-F]+");
    for (const std::string& line : game->logs())
        EXPECT_FALSE(std::regex_search(line, address)) << line;
}
