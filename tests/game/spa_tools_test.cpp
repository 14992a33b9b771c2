// The spa's pages, its guards against a child's hands, and the tools of pages 2 to 6.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "tests/game/SpaFixture.h"

using namespace engine;

namespace {

using SpaTools = SpaFixture;

TEST_F(SpaTools, PageButtonsStopAtTheFirstAndLastPage) {
    EXPECT_EQ(spa->Btn_Prev->opacity(), 150);
    nextPage(5);
    EXPECT_EQ(spa->Page_No, 6);
    EXPECT_EQ(spa->Btn_Next->opacity(), 150);
    EXPECT_EQ(spa->Wash_Step, 5);
    nextPage();
    EXPECT_EQ(spa->Page_No, 6) << "a disabled button does nothing";
    EXPECT_EQ(spa->Btn_Next->scaleX(), 1) << "its bounce left it at scale 1";
    EXPECT_LT(spa->Tool_Soap->position().x, 0) << "other pages' tools wait outside";
}

// A child's other hand, the system and the back key while the soap is at work.
TEST_F(SpaTools, NothingStaysInTheAirWhateverInterruptsAStroke) {
    enum Interruption { SecondFinger, Cancel, Background, Back };
    for (Interruption what : {SecondFinger, Cancel, Background, Back}) {
        SCOPED_TRACE(what);
        hold(spa->Tool_Soap);
        moveTo({384, 520}, 3);
        unsigned loop = spa->Loop_Id;
        ASSERT_TRUE(playing(loop));
        switch (what) {
            case SecondFinger: {
                Vec2 next = windowOf(spa->Btn_Next);
                game->touchDown(next.x, next.y, 1);
                game->touchUp(next.x, next.y, 1);
                game->advance(0.5);
                EXPECT_EQ(spa->Page_No, 1) << "the other finger is ignored";
                EXPECT_EQ(spa->Tool_Id, 1);
                lift();
                break;
            }
            case Cancel:
                game->touchCancel(last.x, last.y);
                game->advance(0.3);
                break;
            case Background:
                game->background();
                EXPECT_EQ(spa->Tool_Id, 0);
                game->foreground();
                game->advance(0.3);
                break;
            case Back:
                game->back();
                EXPECT_TRUE(reach("Level_Screen", 0.5));
                EXPECT_FALSE(playing(loop));
                return;
        }
        EXPECT_EQ(spa->Tool_Id, 0);
        EXPECT_FALSE(playing(loop));
        EXPECT_EQ(spa->Move_Soap->scaleX(), 0) << "home and hidden";
    }
}

// A finger holds the screen only while it holds a tool: after touching nothing, or once its
// pad lies on the eye, another finger may take a tool, and the first one's lift leaves it.
TEST_F(SpaTools, AFingerWithoutAToolLeavesTheOtherFingersFree) {
    nextPage(4);
    for (bool laidPad : {false, true}) {
        SCOPED_TRACE(laidPad);
        if (laidPad) {
            hold(spa->Tool_EyePad1);
            moveTo(spa->Spa_EyeDust1->position());
            ASSERT_EQ(spa->Tool_EyePad1->tag(), 1);
        } else {
            last = windowOfLayerPoint({384, 520});
            game->touchDown(last.x, last.y);
            game->step();
        }
        ASSERT_EQ(spa->Tool_Id, 0);
        Vec2 first = last;
        hold(spa->Tool_Plucker, 1);
        EXPECT_EQ(spa->Tool_Id, 7);
        game->touchUp(first.x, first.y);
        game->step();
        EXPECT_EQ(spa->Tool_Id, 7) << "still in the other hand";
        lift(1);
        EXPECT_EQ(spa->Tool_Id, 0);
        EXPECT_EQ(spa->Move_Plucker->scaleX(), 0);
    }
}

// Where eye pad 2 was let go is news only when it was the pad in the finger, and only among
// the debug lines.
TEST_F(SpaTools, EyePadTwosPlaceIsLoggedOnlyWhenItIsLetGo) {
    struct DebugLines {
        DebugLines() { engine::setDebugLog(true); }
        ~DebugLines() { engine::setDebugLog({}); }
    } debugLines;
    auto padLines = [&] {
        const std::vector<std::string>& logs = game->logs();
        return std::count_if(logs.begin(), logs.end(), [](const std::string& line) {
            return line.find("eye pad 2 at") != std::string::npos;
        });
    };
    hold(spa->Tool_Soap);
    moveTo({384, 520}, 2);
    lift();
    nextPage(4);
    hold(spa->Tool_EyePad1);
    lift();
    EXPECT_EQ(padLines(), 0);
    hold(spa->Tool_EyePad2);
    lift();
    EXPECT_EQ(padLines(), 1);
    engine::setDebugLog(false);
    hold(spa->Tool_EyePad2);
    lift();
    EXPECT_EQ(padLines(), 1) << "debug lines switched off";
}

TEST_F(SpaTools, OnlyTheFirstAndThirdMaskLetTheShowerClearTheirDirt) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        nextPage();
        Sprite* brush = n == 1 ? spa->Tool_Brush1 : n == 2 ? spa->Tool_Brush2 : spa->Tool_Brush3;
        int before = voices();
        hold(brush);
        scrubUntil(40, 50);
        EXPECT_EQ(spa->Cover_Count, 52);
        EXPECT_EQ(voices(), before + 1);
        lift();
        game->advance(1.1);
    }
    EXPECT_TRUE(spa->Mask1_Done);
    EXPECT_TRUE(spa->Mask3_Done);
    EXPECT_EQ(count(game->effectsPlayed(), "25_a facial mask is my favourite.mp3"), 1);
}

TEST_F(SpaTools, TheSteamerFillsLiftsTheSlicesAndPraisesAgainAfterTheTowel) {
    nextPage(5);
    Vec2 face(384, 500);
    // Slice 1 on the left eye: its rectangle's corner is (274.8, 574.46).
    hold(spa->Tool_Cuke1);
    moveTo({289.8f, 589.46f});
    EXPECT_EQ(spa->Cuke1_Eye, 1);
    lift();
    // Slice 2 is refused there and goes home at release.
    hold(spa->Tool_Cuke2);
    moveTo({289.8f, 589.46f}, 2);
    EXPECT_EQ(spa->Cuke2_Eye, 0);
    EXPECT_EQ(spa->Tool_Id, 10);
    lift();
    EXPECT_EQ(spa->Move_Cuke2->scaleX(), 0);
    EXPECT_GT(spa->Tool_Cuke2->scaleX(), 0.9f);

    hold(spa->Tool_Steamer);
    moveTo(face, 240);
    EXPECT_EQ(spa->Water_Drop[0]->opacity(), 255) << "jumps to full at 240";
    EXPECT_EQ(voices(), 1) << "the slice's praise only: an eye is covered";
    game->advance(1.1);
    moveTo({506.9f, 562.98f});  // steam on the right eye lifts the slice on the left
    EXPECT_EQ(spa->Cuke1_Eye, 0);
    EXPECT_EQ(spa->Tool_Cuke1->tag(), 2);
    EXPECT_EQ(voices(), 2) << "both eyes free and drops full: praise on the same event";
    EXPECT_EQ(spa->Water_Drop[0]->opacity(), 254);
    unsigned steam = spa->Loop_On;
    moveTo({700, 900});
    EXPECT_FALSE(playing(steam)) << "off the face, the steam sound stops";
    lift();

    spa->Water_Drop[0]->setOpacity(200);  // towelled down
    game->advance(1.1);
    hold(spa->Tool_Steamer);
    moveTo(face, 45);
    EXPECT_EQ(voices(), 3);
    lift();
    // The lifted slice can be taken again once its panel sprite has grown back.
    hold(spa->Tool_Cuke1);
    EXPECT_EQ(spa->Tool_Id, 9);
    lift();
}

TEST_F(SpaTools, AHairIsPluckedByTheTipsCentreTestAndOnlyOnce) {
    nextPage(4);
    Sprite* hair = spa->Brow_Hair[0];
    Vec2 h = hair->position();
    hold(spa->Tool_Plucker);
    // The tip's box (24 units) sits at (-65, +35) from the finger: overlap the hair's box
    // without its centre first.
    moveTo({h.x + 65 - 20, h.y - 35});
    EXPECT_EQ(hair->tag(), 0);
    moveTo({h.x + 65, h.y - 35});
    EXPECT_EQ(hair->tag(), 1);
    EXPECT_EQ(count(game->effectsPlayed(), "plucker.mp3"), 1);
    game->advance(1.1);
    EXPECT_EQ(hair->position().y, -200);
    moveTo({h.x + 65, h.y - 35}, 2);
    EXPECT_EQ(count(game->effectsPlayed(), "plucker.mp3"), 1);
    EXPECT_EQ(spa->Pluck_Count, 1);
    lift();
}

TEST_F(SpaTools, BothPadsLieOnTheirEyesAndDropAwayInTurn) {
    nextPage(4);
    hold(spa->Tool_EyePad1);
    moveTo(spa->Spa_EyeDust1->position());
    EXPECT_EQ(spa->Tool_EyePad1->tag(), 1);
    EXPECT_EQ(spa->Tool_Id, 0);
    lift();  // 0.4 s
    hold(spa->Tool_EyePad2);
    moveTo(spa->Spa_EyeDust2->position());
    EXPECT_EQ(spa->Tool_EyePad2->tag(), 1);
    lift();
    game->advance(2.8);  // pad 1 laid 3.6 s ago
    EXPECT_EQ(spa->Tool_EyePad1->tag(), 0) << "back in the panel";
    EXPECT_EQ(spa->Tool_EyePad2->tag(), 1);
    game->advance(0.5);
    EXPECT_EQ(spa->Tool_EyePad2->tag(), 0);
    EXPECT_FALSE(spa->Spa_EyeDust1->isVisible());
    EXPECT_FALSE(spa->Spa_EyeDust2->isVisible());
}

TEST_F(SpaTools, LeavingPageSixTakesTheSlicesOffAndTheEyesBlinkAgain) {
    nextPage(5);
    hold(spa->Tool_Cuke2);
    moveTo({506.9f, 582.98f});
    EXPECT_EQ(spa->Cuke2_Eye, 2);
    lift();
    EXPECT_EQ(spa->Spa_Eyes->numberOfRunningActions(), 0u) << "a slice keeps the eyes closed";
    Vec2 prev = windowOf(spa->Btn_Prev);
    game->tap(prev.x, prev.y);
    game->advance(0.7);
    EXPECT_EQ(spa->Cuke2_Eye, 0);
    EXPECT_EQ(spa->Move_Cuke2->scaleX(), 0);
    EXPECT_EQ(spa->Spa_Eyes->numberOfRunningActions(), 1u);
}

}  // namespace
