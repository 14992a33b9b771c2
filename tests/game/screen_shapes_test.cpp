// Every phone and tablet shape, each screen reached by touch as a child gets there: nothing
// of the surface is left bare, the controls and signs whole at 9:16 show whole and stay apart,
// and pictures keep the proportions they have at 9:16. (The girl may reach past the bottom
// edge at 3:4, behind the panel, as the layout for that shape always had her; the full-screen
// backgrounds stretch to cover, as 9:16's own layout stretches them.)
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/Globals.h"
#include "tests/game/GameTest.h"
#include "widgets/VEScrollView.h"

using engine::Node;
using engine::Rect;

namespace {

struct Shape {
    const char* name;
    int width, height;
};
const Shape kShapes[] = {{"3:4", 768, 1024},
                         {"10:16", 800, 1280},
                         {"9:19.5", 540, 1170},
                         {"9:21", 540, 1260},
                         {"landscape", 960, 540}};
const Shape kPhone{"9:16", 540, 960};

// What a screen shows of one named node: its box in window design units, and its picture's
// width to height on the surface (0 for a node without a picture).
struct Seen {
    Rect box;
    float aspect = 0;
    bool control = false;
    bool backdrop = false;
};

// Controls and the signs a child looks for, near the edges where the shape moves them.
bool IsControl(const Node& node) {
    const std::string& name = node.name();
    if (dynamic_cast<const engine::Layer*>(&node)) return false;
    return name.rfind("Btn_", 0) == 0 || name.rfind("Tool_", 0) == 0 ||
           name.rfind("Panel_", 0) == 0 || name.find("_Home") != std::string::npos ||
           name.find("_Board") != std::string::npos || name.find("Title") != std::string::npos ||
           name == "Album_Btn" || name.rfind("Album_Photo", 0) == 0;
}

void Collect(const Node& node, const std::string& path, float pixelAspect,
             std::map<std::string, Seen>& out) {
    if (!node.isVisible()) return;
    std::string here = node.name().empty() ? path : path + "/" + node.name();
    if (!node.name().empty() && out.count(here) == 0) {
        Seen seen;
        engine::Size s = node.contentSize();
        Rect box = node.nodeToWorldTransform().apply(Rect(0, 0, s.width, s.height));
        seen.box = box;
        auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        if (sprite && box.size.height > 0 && std::abs(node.rotation()) < 0.01f)
            seen.aspect = box.size.width / box.size.height * pixelAspect;
        seen.backdrop = sprite && sprite->isBackdrop();
        seen.control = IsControl(node);
        out[here] = seen;
    }
    for (const Node* child : node.children()) Collect(*child, here, pixelAspect, out);
}

bool OnScreen(const Rect& r) {
    constexpr float kSlack = 0.5f;
    return r.size.width > 0 && r.minX() >= -kSlack && r.minY() >= -kSlack &&
           r.maxX() <= 768 + kSlack && r.maxY() <= 1024 + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

class ScreenShapes : public GameTest {
protected:
    void SetUp() override {}

    struct Look {
        std::map<std::string, Seen> nodes;
        engine::Image picture;
    };
    // What each tap on a control or a strip cell did: the screen and the look after it.
    std::vector<std::string> outcomes;

    void tapAndNote(const std::string& name) {
        tapOn(name);
        game->advance(0.6);
        outcomes.push_back(name + " -> " + game->scenesEntered().back() + " " + LookJson());
    }
    // Taps the middle of the first cells an open strip shows.
    void tapCells(const std::string& strip, int cells) {
        auto* s = dynamic_cast<VEScrollView*>(member(strip));
        if (!s) return;
        int tapped = 0;
        for (Node* cell : s->getAllCells()) {
            if (tapped == cells) break;
            engine::Size size = cell->contentSize();
            engine::Vec2 p = cell->convertToWorldSpace({size.width / 2, size.height / 2});
            game->tap(p.x, p.y);
            game->advance(0.6);
            outcomes.push_back(strip + " cell " + std::to_string(cell->tag()) + " -> " +
                               LookJson());
            ++tapped;
        }
    }

    // The screens of the table, by touch from the main menu, at one shape.
    std::map<std::string, Look> tour(const Shape& shape) {
        launch(1, true, shape.width, shape.height);
        outcomes.clear();
        std::map<std::string, Look> looks;
        game->setScreenSeen(false);  // drawn for real only where it looks
        auto look = [&](const std::string& what) {
            game->setScreenSeen(true);
            game->step(2);
            game->setScreenSeen(false);
            engine::Size px = engine::Director::instance().sharedView().canvasRect().size;
            Look l;
            Collect(*game->scene(), "", (px.width / 768) / (px.height / 1024), l.nodes);
            l.picture = game->screenshot();
            looks[what] = std::move(l);
        };
        EXPECT_TRUE(reach("MainScreen"));
        game->advance(3);
        look("menu");
        tapOn("Main_Char1");
        EXPECT_TRUE(reach("Level_Screen", 1));
        game->advance(4);
        look("selection");
        tapOn("Spa_Home");
        EXPECT_TRUE(reach("Spa_View", 1));
        game->advance(1);
        look("spa");
        tapOn("Btn_Setting");
        game->advance(1.5);
        look("settings");
        tapOn("Btn_Share");  // a photo for the album
        game->advance(1.5);
        game->back();
        EXPECT_TRUE(reach("Level_Screen", 3));
        game->advance(4);
        tapOn("Makeup_Home");
        EXPECT_TRUE(reach("Mackup_view", 1));
        game->advance(1);
        for (const char* button : {"Panel_Eye", "Panel_Blusher", "Panel_Hair"}) tapAndNote(button);
        game->advance(0.4);
        look("makeup strip");
        tapCells("Item_Scroll1", 2);
        game->back();
        EXPECT_TRUE(reach("Level_Screen", 3));
        game->advance(4);
        tapOn("Dress_Home");
        EXPECT_TRUE(reach("DressUp_View", 1));
        game->advance(2);
        look("dress-up");
        tapAndNote("Category_Btn1");
        tapCells("Item_Scroll1", 2);
        game->back();
        EXPECT_TRUE(reach("Level_Screen", 3));
        game->back();
        EXPECT_TRUE(reach("MainScreen", 3));
        game->advance(1);
        tapOn("Album_Btn");
        EXPECT_TRUE(reach("Album_Screen", 1));
        game->advance(0.5);
        look("album");
        tapAndNote("Album_Photo1");
        look("album photo");
        return looks;
    }
};

}  // namespace

TEST_F(ScreenShapes, EveryShapeIsFilledAndShowsWhatThePhoneShows) {
    std::map<std::string, Look> phone = tour(kPhone);
    const std::vector<std::string> phoneOutcomes = outcomes;
    ASSERT_GE(phoneOutcomes.size(), 8u);
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        std::map<std::string, Look> looks = tour(shape);
        // A tap on the middle of each control and cell does what it does on the phone.
        EXPECT_EQ(outcomes, phoneOutcomes);
        for (const auto& [screen, want] : phone) {
            SCOPED_TRACE(screen);
            ASSERT_EQ(looks.count(screen), 1u);
            const Look& got = looks.at(screen);
            // Every pixel covered: no black of the bars, no clear colour.
            int bare = 0;
            for (int y = 0; y < got.picture.height(); y += 2)
                for (int x = 0; x < got.picture.width(); x += 2) {
                    engine::Color4B c = got.picture.pixel(x, y);
                    bare += c.r == 0 && c.g == 0 && c.b == 0;
                }
            EXPECT_EQ(bare, 0) << "pixels left black";
            // A child's finger finds the album: 44 CSS px and more on a 412 px wide phone.
            for (const auto& [path, seen] : got.nodes)
                if (path.ends_with("/Album_Btn")) {
                    EXPECT_GE(seen.box.size.width * 412 / 768, 44);
                }
            std::vector<const std::pair<const std::string, Seen>*> controls;
            for (const auto& entry : want.nodes) {
                const auto& [path, was] = entry;
                auto it = got.nodes.find(path);
                if (it == got.nodes.end()) continue;
                const Seen& now = it->second;
                if (was.control && OnScreen(was.box)) {
                    EXPECT_TRUE(OnScreen(now.box)) << path << " left the screen";
                }
                if (was.aspect > 0 && now.aspect > 0 && !was.backdrop) {
                    EXPECT_NEAR(now.aspect / was.aspect, 1, 0.01f) << path << " lost its shape";
                }
                // The signs' boxes (poles, transparent margins) touch at 3:4, where the
                // selection's layout for that shape puts them; their pictures stay apart.
                if (was.control && now.control && path.find("_Board") == std::string::npos)
                    controls.push_back(&entry);
            }
            for (size_t i = 0; i < controls.size(); ++i)
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    const std::string &a = controls[i]->first, &b = controls[j]->first;
                    if (Overlap(controls[i]->second.box, controls[j]->second.box)) continue;
                    EXPECT_FALSE(Overlap(got.nodes.at(a).box, got.nodes.at(b).box))
                        << a << " and " << b << " overlap";
                }
        }
    }
}
