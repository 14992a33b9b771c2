// A script's `tapon`: what it names is touched where it shows, inside a strip's clip.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "hosts/common/NodeFinder.h"

using engine::Node;
using engine::Vec2;

namespace {

Node* Box(const std::string& name, float x, float y, float w, float h, int tag = 0) {
    Node* n = Node::create();
    n->setName(name);
    n->setTag(tag);
    n->setAnchorPoint({0, 0});
    n->setPosition(x, y);
    n->setContentSize({w, h});
    return n;
}

bool ClipsAsStrip(const Node& node) { return node.name() == "strip"; }

}  // namespace

TEST(NodeFinder, TouchesTheFirstShowingNodeWhereItShowsAndNothingWhenNoneDoes) {
    Node* root = Box("", 0, 0, 768, 1024);
    Node* hidden = Box("gone", 10, 10, 100, 100);
    hidden->setVisible(false);
    root->addChild(hidden);
    Node* layer = Box("layer", 0, 100, 768, 924);
    layer->setScale(0.5f);  // about its corner: its children's boxes halve
    root->addChild(layer);
    layer->addChild(Box("girl", 100, 100, 200, 400));
    // A strip shows the window from y 200 to 600; its cells run past both ends.
    Node* strip = Box("strip", 600, 200, 100, 400);
    root->addChild(strip);
    Node* cells = Box("cells", 0, -300, 100, 1000);
    strip->addChild(cells);
    cells->addChild(Box("cell", 0, 0, 100, 200, 1));    // y -100..100: out of the clip
    cells->addChild(Box("cell", 0, 400, 100, 200, 2));  // y 300..500: whole
    cells->addChild(Box("cell", 0, 800, 100, 200, 3));  // y 700..900: out
    cells->addChild(Box("edge", 0, 200, 100, 200));     // y 100..300: its upper half shows
    Node* under = Box("under", 0, 100, 100, 200);       // y -200..0
    cells->addChild(under);

    struct Case {
        const char* what;
        bool found;
        Vec2 at;
    };
    for (Case c :
         {Case{"girl", true, {100, 250}}, Case{"cell", true, {650, 400}},
          Case{"edge", true, {650, 250}}, Case{"under", false, {}}, Case{"gone", false, {}},
          Case{"nobody", false, {}}, Case{"strip/cell", true, {650, 400}},
          Case{"layer/cell", false, {}}, Case{"layer/girl", true, {100, 250}}}) {
        SCOPED_TRACE(c.what);
        auto at = host::findOnScreen(*root, c.what, ClipsAsStrip);
        ASSERT_EQ(at.has_value(), c.found);
        if (!c.found) continue;
        EXPECT_NEAR(at->x, c.at.x, 0.01f);
        EXPECT_NEAR(at->y, c.at.y, 0.01f);
    }
    // Without the strip's clip, the first cell (partly off the window) is the one touched.
    auto unclipped = host::findOnScreen(*root, "cell");
    ASSERT_TRUE(unclipped.has_value());
    EXPECT_NEAR(unclipped->y, 50, 0.01f);
    engine::AutoreleasePool::instance().drain();
}
