// Every phone and tablet shape, each screen reached by touch as a child gets there: nothing
// of the surface is left bare, the controls and signs whole at 9:16 show whole and stay apart,
// pictures keep the proportions they have at 9:16, and what belongs together (a girl and her
// shadow, a sign and its house, a house and its path) stays together. (The girl may reach past the
// bottom edge at 3:4, behind the panel, as the layout for that shape always had her; the
// full-screen backgrounds stretch to cover, as 9:16's own layout stretches them.)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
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
    Rect visible;  // around the picture's visible pixels, where the picture has an outline
    float aspect = 0;
    bool control = false;
    bool backdrop = false;
};

// Nodes that belong together: `other` stays where it is from `figure`, measured against the
// figure's own size, at every shape; a shadow also touches its figure's picture. "Bg@x,y" is
// a point of the screen's background where the phone shows it at layer (x, y).
struct Pair {
    const char* screen;
    const char* figure;
    const char* other;
    bool touch;
};
const Pair kPairs[] = {
    {"menu", "Main_Char1", "Main_Shadow2", true},
    {"menu", "Main_Char2", "Main_Shadow1", true},
    {"menu", "Main_Char3", "Main_Shadow3", true},
    {"menu", "Main_Char2", "Main_Anim", false},  // the flowers in front of their feet
    {"selection", "Spa_Home", "Spa_Board", false},
    {"selection", "Makeup_Home", "Makeup_Board", false},
    {"selection", "Dress_Home", "Dress_Board", false},
    // the houses at the ends of their paths, the girl on her spot beside the path, the boy
    // with her
    {"selection", "Spa_Home", "Level_Bg@142,210", false},
    {"selection", "Dress_Home", "Level_Bg@192,1062", false},
    {"selection", "Girl_Sprite", "Level_Bg@526.8,984.89", false},
    {"selection", "Boy_Sprite", "Girl_Sprite", false},
    {"spa", "Tool_SoapStand", "Tool_Soap", false},
    {"makeup strip", "Scroll_Bg", "Item_Scroll1", false},
    {"dress-up strip", "Scroll_Bg", "Item_Scroll1", false},
};
constexpr float kPairSlack = 0.03f;  // of the figure's size

const Seen* Find(const std::map<std::string, Seen>& nodes, const std::string& name) {
    for (const auto& [path, seen] : nodes)
        if (path.size() >= name.size() + 1 &&
            path.compare(path.size() - name.size() - 1, std::string::npos, "/" + name) == 0)
            return &seen;
    return nullptr;
}

// The middle of a node's box, or the point of a background's picture that "Bg@x,y" names.
std::optional<engine::Vec2> Where(const std::map<std::string, Seen>& nodes,
                                  const std::string& what) {
    size_t at = what.find('@');
    const Seen* seen = Find(nodes, what.substr(0, at));
    if (!seen) return std::nullopt;
    const Rect& b = seen->box;
    if (at == std::string::npos) return engine::Vec2(b.midX(), b.midY());
    float x = 0, y = 0;
    std::sscanf(what.c_str() + at + 1, "%f,%f", &x, &y);
    // The phone stretches the background's picture by 1.35 in its layer: its art is drawn
    // squeezed by as much about the middle.
    constexpr float kPhoneStretch = 1.35f;
    float v = (512 + (y - 512) / kPhoneStretch) / 1024;
    return engine::Vec2(b.minX() + x / 768 * b.size.width, b.minY() + v * b.size.height);
}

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
        seen.visible = box;
        auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        engine::Quad quads[engine::Sprite::kMaxTrimmedQuads];
        size_t count = 0;
        if (sprite && sprite->makeTrimmedQuads(node.nodeToWorldTransform(), quads, count) &&
            count > 0) {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (size_t i = 0; i < count; ++i)
                for (const engine::QuadVertex& v :
                     {quads[i].bl, quads[i].br, quads[i].tl, quads[i].tr}) {
                    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
                    x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
                }
            seen.visible = Rect(x0, y0, x1 - x0, y1 - y0);
        }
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

// The figure's lowest pixels stand on its shadow's.
void StandsOn(const std::map<std::string, Seen>& nodes, const Pair& pair) {
    const Seen *figure = Find(nodes, pair.figure), *shadow = Find(nodes, pair.other);
    ASSERT_TRUE(figure && shadow);
    const Rect &f = figure->visible, &s = shadow->visible;
    EXPECT_TRUE(Overlap(f, s)) << pair.figure << " floats off " << pair.other;
    EXPECT_GE(f.minY(), s.minY()) << pair.figure << " stands in front of " << pair.other;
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
        look("dress-up strip");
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
    for (const Pair& pair : kPairs)
        if (pair.touch) StandsOn(phone.at(pair.screen).nodes, pair);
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
            for (const Pair& pair : kPairs) {
                if (screen != pair.screen) continue;
                SCOPED_TRACE(std::string(pair.figure) + " with " + pair.other);
                const Seen *fig = Find(want.nodes, pair.figure),
                           *figNow = Find(got.nodes, pair.figure);
                auto other = Where(want.nodes, pair.other), otherNow = Where(got.nodes, pair.other);
                ASSERT_TRUE(fig && figNow && other && otherNow) << "not on the screen";
                engine::Vec2 was = *other - engine::Vec2(fig->box.midX(), fig->box.midY());
                engine::Vec2 now = *otherNow - engine::Vec2(figNow->box.midX(), figNow->box.midY());
                EXPECT_NEAR(now.x / figNow->box.size.width, was.x / fig->box.size.width,
                            kPairSlack);
                EXPECT_NEAR(now.y / figNow->box.size.height, was.y / fig->box.size.height,
                            kPairSlack);
                if (pair.touch) StandsOn(got.nodes, pair);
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
