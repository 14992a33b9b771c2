// The spa's washing tools: coverage, the water fill, the towel, the praise voice.
#include "tests/game/SpaFixture.h"

using namespace engine;

namespace {

using SpaWashing = SpaFixture;

// Plays whole strokes with the soap, shower and towel and reads the counters, opacities and sounds
// they leave behind. Soap progress belongs to one stroke and is lost at the lift, while the water
// fill is stored in the drops' opacity and carries over until the page changes. The praise voice
// is shared by the tools and has its own time lock, so the tests count voices as well as
// completions.
TEST_F(SpaWashing, ThirtyNineMarksEarnNothingAndTheFortiethCompletes) {
    hold(spa->Tool_Soap);
    scrubUntil(39);
    ASSERT_EQ(spa->Cover_Count, 39);
    EXPECT_FALSE(spa->Soap_Done);
    EXPECT_EQ(voices(), 0);
    lift();
    EXPECT_EQ(spa->Cover_Count, 0) << "the next stroke starts again";

    hold(spa->Tool_Soap);
    scrubUntil(40);
    EXPECT_EQ(spa->Cover_Count, 52) << "completed, and not again in this stroke";
    EXPECT_TRUE(spa->Soap_Done);
    EXPECT_EQ(voices(), 1);
    EXPECT_EQ(count(game->effectsPlayed(), "object_tap_sparkle.mp3"), 1);
    scrubUntil(60);
    EXPECT_EQ(voices(), 1);
    lift();
}

TEST_F(SpaWashing, TheWaterFillLastsAcrossStrokesAndIsLostOnAPageChange) {
    Vec2 face(384, 520);
    hold(spa->Tool_Shower);
    moveTo(face, 100);
    EXPECT_EQ(spa->Water_Drop[0]->opacity(), 100);
    // The id is kept because the check after the lift has to ask about this same loop.
    unsigned loop = spa->Loop_Id;
    EXPECT_TRUE(playing(loop)) << "the shower's loop plays while the finger is held";
    lift();
    EXPECT_FALSE(playing(loop));
    hold(spa->Tool_Shower);
    moveTo(face, 50);
    EXPECT_EQ(spa->Water_Drop[9]->opacity(), 150);
    // Counting down from 255, 102 events leave 51, which is still faded once more to 49; the
    // remaining events change nothing.
    EXPECT_EQ(spa->Face_Dirt1->opacity(), 49) << "faded by 2 an event, stopping below 50";
    lift();
    nextPage();
    EXPECT_EQ(spa->Page_No, 2);
    for (Sprite* drop : spa->Water_Drop) EXPECT_EQ(drop->opacity(), 0);
}

TEST_F(SpaWashing, AFullDropStaysFullWhenTheFillGoesOn) {
    for (Sprite* drop : spa->Water_Drop) drop->setOpacity(255);
    // Drops at different levels show that each fills from its own opacity: 100 goes to 101, while
    // 255 is already the top of the range and must not wrap round.
    spa->Water_Drop[0]->setOpacity(100);  // towelled down alone
    hold(spa->Tool_Shower);
    moveTo({384, 520});
    EXPECT_EQ(spa->Water_Drop[0]->opacity(), 101);
    EXPECT_EQ(spa->Water_Drop[5]->opacity(), 255);
    lift();
}

TEST_F(SpaWashing, TheTowelDriesOnlyDropsAboveEighty) {
    struct Case {
        uint8_t opacity;
        int dried;
    };
    // 80 is the limit itself and does not count, 81 is the first value that does, and 255 is a
    // full drop.
    for (Case c : {Case{80, 0}, Case{81, 10}, Case{255, 10}}) {
        SCOPED_TRACE(int(c.opacity));
        // Cleared by hand so that each case counts only its own drops.
        spa->Dry_Count = 0;
        for (Sprite* drop : spa->Water_Drop) drop->setOpacity(c.opacity);
        hold(spa->Tool_Towel);
        for (Sprite* drop : spa->Water_Drop) moveTo(drop->position(), 90);
        EXPECT_EQ(spa->Dry_Count, c.dried);
        lift();
    }
    EXPECT_EQ(voices(), 2) << "each page-full of ten dried drops praises once";
}

TEST_F(SpaWashing, PraiseIsLockedForOnePointZeroFiveSeconds) {
    spa->playVoice();
    game->advance(1.0);
    spa->playVoice();
    EXPECT_EQ(voices(), 1);
    // 1.1 s after the first voice but only 0.1 s after the refused call, so this also shows that a
    // refused call does not restart the lock.
    game->advance(0.1);
    spa->playVoice();
    EXPECT_EQ(voices(), 2);
}

TEST_F(SpaWashing, TheShowerCompletesAfterSoapAndRemovesTheDirt) {
    hold(spa->Tool_Soap);
    scrubUntil(40);
    lift();
    ASSERT_TRUE(spa->Soap_Done);
    hold(spa->Tool_Shower);
    // Passes over all the cover points are repeated until the drops are full, with a limit of six
    // so that a fill that stalls fails below instead of hanging.
    for (int round = 0; round < 6 && spa->Water_Drop[0]->opacity() < 255; ++round)
        for (Sprite* point : spa->Cover_Point)
            moveTo({point->position().x, point->position().y - 70});
    EXPECT_EQ(spa->Water_Drop[0]->opacity(), 255);
    EXPECT_EQ(spa->Face_Dirt1->opacity(), 0);
    EXPECT_FALSE(spa->Soap_Foam->isVisible()) << "rinsed off";
    // One voice for the soap and one for the shower.
    EXPECT_EQ(voices(), 2);
    lift();
}

}  // namespace
