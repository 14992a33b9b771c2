// Design resolution, point conversions and bounding boxes: everything hit tests rely on.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/harness/GameHarness.h"

using namespace engine;

namespace {

void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3f);
    EXPECT_NEAR(r.minY(), y, 1e-3f);
    EXPECT_NEAR(r.size.width, w, 1e-3f);
    EXPECT_NEAR(r.size.height, h, 1e-3f);
}

}  // namespace

TEST(ExactFit, EveryWindowReportsTheDesignSizeAndConvertsBothWays) {
    // Portrait windows take the canvas whole; wider than 3:4, it is the column in the middle.
    struct Window {
        float w, h;
        Rect canvas;
    };
    for (Window win :
         {Window{1080, 1920, {0, 0, 1080, 1920}}, Window{540, 960, {0, 0, 540, 960}},
          Window{768, 1024, {0, 0, 768, 1024}}, Window{540, 1260, {0, 0, 540, 1260}},
          Window{1920, 1080, {555, 0, 810, 1080}}, Window{800, 800, {100, 0, 600, 800}},
          Window{801, 800, {100, 0, 600, 800}}}) {
        SCOPED_TRACE(testing::Message() << win.w << "x" << win.h);
        testing_support::EngineFixture fixture(win.w, win.h);
        Director& d = Director::instance();
        EXPECT_EQ(d.winSize(), Size(768, 1024));
        EXPECT_EQ(d.winSizeInPixels(), Size(win.w, win.h));
        EXPECT_EQ(d.sharedView().canvasRect(), win.canvas);
        // View origin is top left, y down; design origin bottom left, y up.
        Rect c = win.canvas;
        expectNear(d.convertToGL(c.origin), {0, 1024});
        expectNear(d.convertToGL({c.maxX(), c.maxY()}), {768, 0});
        expectNear(d.convertToGL({c.midX(), c.midY()}), {384, 512});
        for (Vec2 p : {Vec2(13, 17), Vec2(700, 40), Vec2(0, 1024)})
            expectNear(d.convertToGL(d.convertToUI(p)), p);
    }
}

TEST(ExactFit, AScreenKeepsTheShapeItWasLaidOutForWhenTheSurfaceTurns) {
    testing_support::EngineFixture fixture(540, 960);
    View& view = Director::instance().sharedView();
    view.setCanvasShape(view.layoutShape());
    view.setFrameSize(960, 540);  // turned: the 9:16 screen shows whole, letterboxed
    EXPECT_EQ(view.canvasRect(), Rect(328, 0, 304, 540));
    view.setFrameSize(768, 1024);  // a 3:4 tablet: bars above and below
    EXPECT_EQ(view.canvasRect(), Rect(96, 0, 576, 1024));
    // The next screen lays out for the surface as it is now.
    EXPECT_EQ(view.layoutShape(), Size(768, 1024));
}

TEST(LayerSpace, ASqueezedLayerScalesAboutTheWindowCentre) {
    testing_support::EngineFixture fixture;
    Layer* layer = Layer::create();
    layer->setScaleY(0.75f);
    // The window centre stays put; the top of the canvas comes down to 512 + 512 * 0.75.
    expectNear(layer->convertToWorldSpace({384, 512}), {384, 512});
    expectNear(layer->convertToWorldSpace({100, 1024}), {100, 896});
    // The whole window shows layer y from 512 - 512 / 0.75 to 512 + 512 / 0.75.
    expectNear(layer->convertToNodeSpace({0, 0}), {0, 512 - 512 / 0.75f});
    expectNear(layer->convertToNodeSpace({768, 1024}), {768, 512 + 512 / 0.75f});

    Layer* panel = Layer::create();
    panel->setPosition(0, -140);
    layer->addChild(panel);
    // View pixel -> window -> squeezed layer -> child layer moved by (0, -140).
    Vec2 world =
        Director::instance().convertToGL({200.0f * 540 / 768, (1024 - 300.0f) * 960 / 1024});
    expectNear(world, {200, 300});
    expectNear(layer->convertToNodeSpace(world), {200, 512 - 212 / 0.75f});
    expectNear(panel->convertToNodeSpace(world), {200, 512 - 212 / 0.75f + 140});
}

TEST(BoundingBox, ScaledMirroredAndRotatedChildrenInTheirParentsSpace) {
    testing_support::EngineFixture fixture;
    struct Case {
        const char* what;
        float sx, sy, rotation;
        Vec2 anchor;
        float x, y, w, h;
    };
    // A 100 x 50 node placed at (200, 300).
    const Case cases[] = {
        {"plain", 1, 1, 0, {0.5f, 0.5f}, 150, 275, 100, 50},
        {"scaled", 2, 0.5f, 0, {0.5f, 0.5f}, 100, 287.5f, 200, 25},
        {"mirrored", -1, 1, 0, {0.5f, 0.5f}, 150, 275, 100, 50},
        {"mirrored off-centre anchor", -1, 1, 0, {0.2f, 0}, 120, 300, 100, 50},
        {"rotated a quarter", 1, 1, 90, {0.5f, 0.5f}, 175, 250, 50, 100},
        // Clockwise: the right edge swings down below the anchor.
        {"rotated about the corner", 1, 1, 90, {0, 0}, 200, 200, 50, 100},
        {"anchor (0.52, 0.1)", 1, 1, 0, {0.52f, 0.1f}, 148, 295, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = Node::create();
        parent->setPosition(40, 40);
        parent->setScale(3);  // the box is in the parent's space, untouched by this
        Node* n = Node::create();
        n->setContentSize({100, 50});
        n->setAnchorPoint(c.anchor);
        n->setPosition(200, 300);
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        n->setRotation(c.rotation);
        parent->addChild(n);
        expectRect(n->boundingBox(), c.x, c.y, c.w, c.h);
    }
}

TEST(BoundingBox, ZeroScaleGivesAnEmptyBoxAtTheAnchor) {
    testing_support::EngineFixture fixture;
    Node* n = Node::create();
    n->setContentSize({80, 40});
    n->setAnchorPoint({0.52f, 0.1f});
    n->setPosition(375, 747);
    n->setScale(0);
    expectRect(n->boundingBox(), 375, 747, 0, 0);
    EXPECT_TRUE(n->boundingBox().containsPoint({375, 747}));
}
