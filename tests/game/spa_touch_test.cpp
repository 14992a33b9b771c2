// Where a child's touch lands between two things on the spa's panel, and where the tools show
// while they are held.
#include <vector>

#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "game/Globals.h"
#include "tests/game/SpaFixture.h"

using namespace engine;

namespace {

// Finds every spot where an enabled page button overlaps a tool on the panel, taps it, and checks
// that the page turns by one while no tool is taken or pulled into the window. A second test holds
// a table of tools at two window sizes and compares their boxes with the finger and with the slot
// they left. Both work through window coordinates, so layer and panel points are converted before
// they are touched or compared, and both rely on turnTo having settled the page first.
class SpaTouch : public SpaFixture {
protected:
    // Holds tools of different pages together, so callers pair it with inWindow to learn which
    // ones the current page shows.
    std::vector<Sprite*> panelTools() const {
        return {spa->Tool_SoapStand, spa->Tool_Soap,    spa->Tool_Shower,   spa->Tool_Towel,
                spa->Tool_MaskBox1,  spa->Tool_Brush1,  spa->Tool_MaskBox2, spa->Tool_Brush2,
                spa->Tool_MaskBox3,  spa->Tool_Brush3,  spa->Tool_EyePad1,  spa->Tool_EyePad2,
                spa->Tool_Table,     spa->Tool_Plucker, spa->Tool_Needle,   spa->Tool_CukeTable,
                spa->Tool_Cuke1,     spa->Tool_Cuke2,   spa->Tool_Steamer};
    }
    // Judges by the one point windowOf returns, edges included, not by the whole box: a sprite
    // that only pokes into the window counts as outside.
    bool inWindow(const Node* n) const {
        Vec2 p = windowOf(n);
        Size win = Director::instance().winSize();
        return p.x >= 0 && p.x <= win.width && p.y >= 0 && p.y <= win.height;
    }
    // Taps one page at a time and reads Page_No again after each, with 0.7 s for the turn to
    // finish. The page must be 1 to 6: the end buttons do nothing, so another number would loop
    // forever.
    void turnTo(int page) {
        while (spa->Page_No != page) {
            Sprite* button = spa->Page_No < page ? spa->Btn_Next : spa->Btn_Prev;
            Vec2 p = windowOf(button);
            game->tap(p.x, p.y);
            game->advance(0.7);
        }
    }
    // A tool every page offers, and the id it is held by.
    std::pair<Sprite*, int> toolOfPage(int page) const {
        if (page <= 4) return {spa->Tool_Shower, 2};
        if (page == 5) return {spa->Tool_Plucker, 7};
        return {spa->Tool_Steamer, 11};
    }
};

// Where a page button's box meets a tool's, a tap turns the page and nothing more, whichever
// finger touches next.
TEST_F(SpaTouch, ATapWhereAPageButtonMeetsAToolOnlyTurnsThePage) {
    // The point is kept in Panel_Layer's coordinates and becomes a window point only just before
    // the tap.
    struct Slip {
        int page;
        bool next;
        Vec2 panelPoint;
    };
    // All slips are gathered before any is tapped, because a tap turns the page and would move the
    // tools being measured.
    std::vector<Slip> slips;
    for (int page = 1; page <= 6; ++page) {
        turnTo(page);
        for (bool next : {true, false}) {
            Sprite* button = next ? spa->Btn_Next : spa->Btn_Prev;
            // A button at the end of its range is dimmed to 150 and turns nothing. Skipping it
            // also keeps slip.page plus or minus 1 within 1 to 6.
            if (button->opacity() != 255) continue;
            Rect b = button->boundingBox();
            for (Sprite* tool : panelTools()) {
                Rect t = tool->boundingBox();
                // Tools of other pages are parked outside the window, where a tap could not reach
                // the overlap.
                if (!inWindow(tool) || !b.intersects(t)) continue;
                // The tap goes to the middle of the shared rectangle: a button spanning x 100 to
                // 200 and a tool spanning 180 to 260 share 180 to 200, so x is 190.
                float x0 = std::max(b.minX(), t.minX()), x1 = std::min(b.maxX(), t.maxX());
                float y0 = std::max(b.minY(), t.minY()), y1 = std::min(b.maxY(), t.maxY());
                slips.push_back({page, next, {(x0 + x1) / 2, (y0 + y1) / 2}});
            }
        }
    }
    // Without this, a layout with no overlap would pass with nothing tested.
    ASSERT_FALSE(slips.empty()) << "no button meets a tool";

    for (const Slip& slip : slips) {
        for (int finger : {0, 1}) {
            SCOPED_TRACE(testing::Message()
                         << "page " << slip.page << (slip.next ? " next" : " prev") << " at "
                         << slip.panelPoint.x << ", " << slip.panelPoint.y << ", finger "
                         << finger);
            // The round before ended on a neighbouring page, so the slip's own page has to be
            // brought back.
            turnTo(slip.page);
            Vec2 at = spa->Panel_Layer->convertToWorldSpace(slip.panelPoint);
            game->tap(at.x, at.y);
            game->advance(0.7);
            const int shown = slip.page + (slip.next ? 1 : -1);
            ASSERT_EQ(spa->Page_No, shown);
            EXPECT_EQ(spa->Tool_Id, 0) << "the tap picked something up";

            // Noted after the turn has settled and before the next hold, so a tool that slides in
            // during that hold is caught below.
            std::vector<Sprite*> parked;
            for (Sprite* tool : panelTools())
                if (!inWindow(tool)) parked.push_back(tool);
            auto [tool, id] = toolOfPage(shown);
            hold(tool, finger);
            moveTo({384, 300}, 2, finger);
            EXPECT_EQ(spa->Tool_Id, id) << "the new page's tool is not taken";
            for (Sprite* other : parked) EXPECT_FALSE(inWindow(other)) << other->name();
            lift(finger);
            EXPECT_EQ(spa->Tool_Id, 0);
        }
    }
}

// Each held tool shows under the finger from the moment it is taken, and flies home onto its
// own slot, on a tall window and on one of the canvas's own shape.
TEST_F(SpaTouch, HeldToolsShowUnderTheFingerAndGoHomeOntoTheirSlot) {
    // Member pointers rather than sprites, because the game is launched anew for each window and
    // the table must be read against the current spa.
    struct Held {
        int page;
        Sprite* Spa_View::*panel;
        Sprite* Spa_View::*moving;
    };
    // Sorted by page so turnTo only goes forward. The last entries leave page 6 open, which the
    // steamer and slice checks after the loop need.
    const Held tools[] = {{1, &Spa_View::Tool_Soap, &Spa_View::Move_Soap},
                          {1, &Spa_View::Tool_Shower, &Spa_View::Move_Shower},
                          {1, &Spa_View::Tool_Towel, &Spa_View::Move_Towel},
                          {2, &Spa_View::Tool_Brush1, &Spa_View::Move_Brush},
                          {5, &Spa_View::Tool_Plucker, &Spa_View::Move_Plucker},
                          {5, &Spa_View::Tool_Needle, &Spa_View::Move_Needle},
                          {5, &Spa_View::Tool_EyePad2, &Spa_View::Tool_EyePad2},
                          {6, &Spa_View::Tool_Cuke1, &Spa_View::Move_Cuke1},
                          {6, &Spa_View::Tool_Steamer, &Spa_View::Move_Steamer}};
    // The sprite's box in the window.
    auto box = [](const Node* n) {
        // The box is in the parent's coordinates, so its two opposite corners are converted and
        // the window box is rebuilt from them.
        Rect r = n->boundingBox();
        Vec2 lo = n->parent()->convertToWorldSpace(r.origin);
        Vec2 hi = n->parent()->convertToWorldSpace({r.maxX(), r.maxY()});
        return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    };
    for (Size window : {Size(540, 960), Size(768, 1024)}) {
        SCOPED_TRACE(testing::Message() << window.width << " x " << window.height);
        launch(1, false, static_cast<int>(window.width), static_cast<int>(window.height));
        enterSpa();
        for (const Held& t : tools) {
            SCOPED_TRACE((spa->*t.moving)->name());
            turnTo(t.page);
            Sprite* panel = spa->*t.panel;
            Sprite* moving = spa->*t.moving;
            // Read before the hold: for eye pad 2 the panel sprite and the moving sprite are the
            // same, so its slot could not be read once it has left.
            const Vec2 slot = windowOf(panel);
            hold(panel);
            game->advance(0.4);  // grown to its size
            // The finger has not moved since the touch, so this fails if the sprite only jumps to
            // the finger on the first move.
            EXPECT_TRUE(box(moving).containsPoint(last)) << "taken, not yet moved";
            moveTo({384, 330}, 2);
            EXPECT_TRUE(box(moving).containsPoint(last)) << "at work";
            lift();
            Vec2 home = windowOf(moving);
            EXPECT_NEAR(home.x, slot.x, 1);
            EXPECT_NEAR(home.y, slot.y, 1);
        }
        // The steam rises just above the finger, and a laid slice sparkles where it lies.
        hold(spa->Tool_Steamer);
        moveTo({384, 330});
        Vec2 steam = windowOf(spa->Steam_Fx);
        // The 60 units of height are scaled by POSY, so the expected point follows the window's
        // shape.
        Vec2 above = windowOfLayerPoint({384, 330 + 60 * POSY()});
        EXPECT_NEAR(steam.x, above.x, 1);
        EXPECT_NEAR(steam.y, above.y, 1);
        lift();
        hold(spa->Tool_Cuke1);
        // The same spot on the left eye that the steamer test uses for slice 1, 15 units inside
        // the corner of the eye's rectangle.
        moveTo({289.8f, 589.46f});
        ASSERT_EQ(spa->Cuke1_Eye, 1);
        const ParticleSystem* sparkle = nullptr;
        // The sparkle is recognised by its z order of 1000 among the spa's direct children; if
        // several match, the last one is kept.
        for (const Node* n : spa->children())
            if (auto* p = dynamic_cast<const ParticleSystem*>(n); p && n->zOrder() == 1000)
                sparkle = p;
        ASSERT_NE(sparkle, nullptr);
        EXPECT_TRUE(box(spa->Move_Cuke1).containsPoint(windowOf(sparkle)));
        lift();
    }
}

}  // namespace
