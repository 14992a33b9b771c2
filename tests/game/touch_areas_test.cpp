// Every control of every activity screen, on each of its panel pages with the settings open:
// a touch area a child's finger can hit (44 CSS px at 412 px width) around its picture, or as
// much as its neighbours leave, and no two areas overlapping. Prints each area in CSS px.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/TouchArea.h"
#include "engine/ui/Menu.h"
#include "game/SettingPannel.h"
#include "game/dressup/DressUp_View.h"
#include "game/makeup/Mackup_view.h"
#include "game/spa/Spa_View.h"
#include "tests/game/ActivityTest.h"

using engine::Node;
using engine::Rect;

namespace {

constexpr float kCssPerUnit = 412.0f / 768;  // a 412 px wide 9:16 phone
constexpr float kTouching = 0.5f;            // areas that meet

bool InWindow(const Rect& r) {
    return r.maxX() > 0 && r.minX() < 768 && r.maxY() > 0 && r.minY() < 1024;
}
bool Overlap(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() - kTouching && b.minX() < a.maxX() - kTouching &&
           a.minY() < b.maxY() - kTouching && b.minY() < a.maxY() - kTouching;
}
// Along x (or y): b's area ends where a's begins, and they stand side by side.
bool MeetsAlong(const Rect& a, const Rect& b, bool x) {
    if (x)
        return (std::abs(a.maxX() - b.minX()) < kTouching ||
                std::abs(b.maxX() - a.minX()) < kTouching) &&
               a.minY() < b.maxY() && b.minY() < a.maxY();
    return (std::abs(a.maxY() - b.minY()) < kTouching ||
            std::abs(b.maxY() - a.minY()) < kTouching) &&
           a.minX() < b.maxX() && b.minX() < a.maxX();
}

struct Control {
    std::string name;
    Rect area, picture;
};

class TouchAreas : public ActivityTest {
protected:
    // The shown controls of the panel and of the open settings, each with the area it takes.
    std::vector<Control> Measure(const std::vector<const Node*>& panel,
                                 const VEScrollView* strip = nullptr) {
        std::vector<const Node*> menu;  // the settings: touches go to their menu first
        if (auto* p = dynamic_cast<SettingPannel*>(game->find("Setting_Pannel")))
            menu = p->Setting_Menu->touchable();
        if (auto* p = dynamic_cast<SettingPannel*>(game->find("Spa_Setting")))
            menu = p->Setting_Menu->touchable();
        std::vector<const Node*> cells;  // the open strip's
        if (strip) cells.assign(strip->getAllCells().begin(), strip->getAllCells().end());
        std::vector<Control> controls;
        for (const std::vector<const Node*>* group :
             {&panel, static_cast<const std::vector<const Node*>*>(&menu),
              static_cast<const std::vector<const Node*>*>(&cells)})
            for (const Node* n : *group) {
                if (!engine::onScreen(*n) || !InWindow(engine::windowBox(*n))) continue;
                std::string name =
                    n->name().empty() ? "cell " + std::to_string(n->tag()) : n->name();
                controls.push_back({name, engine::touchArea(*n, *group), engine::windowBox(*n)});
            }
        return controls;
    }

    void Check(const std::string& where, const std::vector<Control>& controls) {
        SCOPED_TRACE(where);
        for (const Control& c : controls) {
            std::printf("  %-14s %-20s %5.1f x %5.1f px (picture %5.1f x %5.1f)\n", where.c_str(),
                        c.name.c_str(), c.area.size.width * kCssPerUnit,
                        c.area.size.height * 1.0f * 732 / 1024, c.picture.size.width * kCssPerUnit,
                        c.picture.size.height * 1.0f * 732 / 1024);
            for (bool x : {true, false}) {
                float side = x ? c.area.size.width : c.area.size.height;
                float need = x ? engine::kFingerSize.width : engine::kFingerSize.height;
                if (side >= need - 0.01f) continue;
                bool limited = false;
                for (const Control& other : controls)
                    if (&other != &c && MeetsAlong(c.area, other.area, x)) limited = true;
                EXPECT_TRUE(limited) << c.name << (x ? " narrow" : " low") << " with room to grow";
            }
            for (const Control& other : controls) {
                if (&other == &c || !Overlap(c.area, other.area)) continue;
                // Pictures drawn over each other (a brush in its box) are one thing to take.
                EXPECT_TRUE(Overlap(c.picture, other.picture))
                    << c.name << " and " << other.name << " share touches";
            }
        }
    }
    void OpenSettings() {
        tapOn("Btn_Setting");
        game->advance(1.2);
    }
    void NextPage(const char* button, double wait) {
        tapOn(button);
        game->advance(wait);
    }
};

}  // namespace

TEST_F(TouchAreas, SpaPages) {
    enter("Spa_Home", "Spa_View");
    game->advance(1.0);
    OpenSettings();
    auto* spa = dynamic_cast<Spa_View*>(game->screen());
    ASSERT_NE(spa, nullptr);
    for (int page = 1; page <= 6; ++page) {
        Check("spa page " + std::to_string(page), Measure(spa->PanelControls()));
        if (page < 6) NextPage("Btn_Next", 0.8);
    }
}

TEST_F(TouchAreas, MakeupPages) {
    enter("Makeup_Home", "Mackup_view");
    game->advance(0.5);
    OpenSettings();
    auto* view = dynamic_cast<Mackup_view*>(game->screen());
    ASSERT_NE(view, nullptr);
    for (int page = 1; page <= 3; ++page) {
        Check("makeup page " + std::to_string(page), Measure(view->PanelControls()));
        if (page < 3) NextPage("Btn_Next", 0.8);
    }
    tapNode(*view->Panel_EyeLash1);
    game->advance(0.6);
    Check("lash strip", Measure(view->PanelControls(), view->Item_Scroll[6]));
}

TEST_F(TouchAreas, DressUpPages) {
    enter("Dress_Home", "DressUp_View");
    game->advance(2.0);
    OpenSettings();
    auto* view = dynamic_cast<DressUp_View*>(game->screen());
    ASSERT_NE(view, nullptr);
    for (int page = 1; page <= 2; ++page) {
        Check("dress-up page " + std::to_string(page), Measure(view->PanelControls()));
        if (page < 2) NextPage("Btn_Next", 1.5);
    }
    tapNode(*view->Category_Btn[5]);
    game->advance(0.6);
    Check("dress-up strip", Measure(view->PanelControls(), view->Item_Scroll[5]));
}

// The thin needle is taken by a finger that lands just above its picture.
TEST_F(TouchAreas, APressBesideAThinPictureTakesIt) {
    enter("Spa_Home", "Spa_View");
    game->advance(1.0);
    for (int page = 1; page < 5; ++page) NextPage("Btn_Next", 0.8);
    auto* spa = dynamic_cast<Spa_View*>(game->screen());
    ASSERT_NE(spa, nullptr);
    Rect needle = engine::windowBox(*spa->Tool_Needle);
    ASSERT_LT(needle.size.height, engine::kFingerSize.height);
    game->touchDown(needle.midX(), needle.maxY() + 8);
    EXPECT_EQ(spa->Tool_Id, 8);
    game->touchUp(needle.midX(), needle.maxY() + 8);
}
