// A strip follows a drag that begins anywhere it shows its cells, in both look activities.
#include "game/Globals.h"
#include "game/dressup/DressUp_View.h"
#include "game/makeup/Mackup_view.h"
#include "tests/game/ActivityTest.h"

using namespace engine;

namespace {

using StripDrag = ActivityTest;

// Opens each look activity in turn, brings up one item strip, and drags it upwards from near its
// top, its middle and near its bottom. Each drag must mark the touch as a scroll and move the
// content offset, whichever part of the strip it began on.
TEST_F(StripDrag, ADragFromTheTopMiddleOrBottomOfTheStripScrollsIt) {
    for (bool makeup : {true, false}) {
        SCOPED_TRACE(makeup ? "makeup" : "dress-up");
        launch();
        VEScrollView* strip = nullptr;
        if (makeup) {
            enter("Makeup_Home", "Mackup_view");
            game->advance(0.3);
            auto* v = dynamic_cast<Mackup_view*>(game->screen());
            tapNode(*v->Panel_Eye);
            strip = v->Item_Scroll[1];
        } else {
            enter("Dress_Home", "DressUp_View");
            game->advance(2.1);
            auto* v = dynamic_cast<DressUp_View*>(game->screen());
            tapNode(*v->Category_Btn[2]);
            strip = v->Item_Scroll[2];
        }
        game->advance(1.0);
        const Rect clip = strip->hitBox();
        const float x = clip.minX() + 20;  // left of x 650, where only a strip drag follows
        ASSERT_LT(x, 650 * POSX());
        for (float y : {clip.maxY() - 10, clip.midY(), clip.minY() + 10}) {
            SCOPED_TRACE(y);
            // Taken afresh for each drag, since the strip need not rest where the previous one
            // began.
            const float before = strip->getContentOffset().y;
            game->touchDown(x, y);
            for (int i = 1; i <= 10; ++i) {
                // Ten steps of 10 units make a drag of 100, of which the offset must follow more
                // than half.
                game->touchMove(x, y + 10.0f * static_cast<float>(i));
                game->step();
            }
            // Checked while the finger is still down, before the release can change the flag.
            EXPECT_TRUE(isScrollViewTouch);
            game->touchUp(x, y + 100);
            EXPECT_GT(strip->getContentOffset().y, before + 50);
            game->advance(2.0);  // eased back to rest
        }
    }
}

}  // namespace
