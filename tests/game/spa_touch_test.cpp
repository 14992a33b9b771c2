// Where a child's touch lands between two things on the spa's panel, and where the tools show
// while they are held.
#include <vector>

#include "engine/director/Director.h"
#include "tests/game/SpaFixture.h"

using namespace engine;

namespace {

class SpaTouch : public SpaFixture {
protected:
    std::vector<Sprite*> panelTools() const {
        return {spa->Tool_SoapStand, spa->Tool_Soap,    spa->Tool_Shower,   spa->Tool_Towel,
                spa->Tool_MaskBox1,  spa->Tool_Brush1,  spa->Tool_MaskBox2, spa->Tool_Brush2,
                spa->Tool_MaskBox3,  spa->Tool_Brush3,  spa->Tool_EyePad1,  spa->Tool_EyePad2,
                spa->Tool_Table,     spa->Tool_Plucker, spa->Tool_Needle,   spa->Tool_CukeTable,
                spa->Tool_Cuke1,     spa->Tool_Cuke2,   spa->Tool_Steamer};
    }
    bool inWindow(const Node* n) const {
        Vec2 p = windowOf(n);
        Size win = Director::instance().winSize();
        return p.x >= 0 && p.x <= win.width && p.y >= 0 && p.y <= win.height;
    }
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
    struct Slip {
        int page;
        bool next;
        Vec2 panelPoint;
    };
    std::vector<Slip> slips;
    for (int page = 1; page <= 6; ++page) {
        turnTo(page);
        for (bool next : {true, false}) {
            Sprite* button = next ? spa->Btn_Next : spa->Btn_Prev;
            if (button->opacity() != 255) continue;
            Rect b = button->boundingBox();
            for (Sprite* tool : panelTools()) {
                Rect t = tool->boundingBox();
                if (!inWindow(tool) || !b.intersects(t)) continue;
                float x0 = std::max(b.minX(), t.minX()), x1 = std::min(b.maxX(), t.maxX());
                float y0 = std::max(b.minY(), t.minY()), y1 = std::min(b.maxY(), t.maxY());
                slips.push_back({page, next, {(x0 + x1) / 2, (y0 + y1) / 2}});
            }
        }
    }
    ASSERT_FALSE(slips.empty()) << "no button meets a tool";

    for (const Slip& slip : slips) {
        for (int finger : {0, 1}) {
            SCOPED_TRACE(testing::Message()
                         << "page " << slip.page << (slip.next ? " next" : " prev") << " at "
                         << slip.panelPoint.x << ", " << slip.panelPoint.y << ", finger "
                         << finger);
            turnTo(slip.page);
            Vec2 at = spa->Panel_Layer->convertToWorldSpace(slip.panelPoint);
            game->tap(at.x, at.y);
            game->advance(0.7);
            const int shown = slip.page + (slip.next ? 1 : -1);
            ASSERT_EQ(spa->Page_No, shown);
            EXPECT_EQ(spa->Tool_Id, 0) << "the tap picked something up";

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

}  // namespace
