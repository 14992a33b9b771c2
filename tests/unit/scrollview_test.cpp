// The scrolling item strip: layout, hit box, clip, drag, glide, settling, scroll bar, taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "tests/harness/GameHarness.h"
#include "widgets/ScreenLayout.h"
#include "widgets/StripTouch.h"
#include "widgets/VEScrollView.h"

using namespace engine;

namespace {

// Stands in for the screen that owns a strip: it is the target of the strip's callback and keeps
// the tags of picked cells in the order they came.
class Picker : public Node {
public:
    static Picker* create() {
        auto* p = new Picker();
        p->autorelease();
        return p;
    }
    void picked(Node* cell) { tags.push_back(cell->tag()); }
    std::vector<int> tags;
};

// The shared state the strips read and write, as at process start.
void resetStripState() {
    // These are globals, so a value left by one test would leak into the next. The fixture resets
    // them both before and after each test.
    isIphone5 = false;
    scrollX = scrollY = 0;
    isScrollViewTouch = false;
}

Node* makeCell(Size size, int tag) {
    Node* n = Node::create();
    n->setContentSize(size);
    // The tag is what Picker records, which lets the tests compare picks as plain numbers.
    n->setTag(tag);
    return n;
}

// The strip's diagnostic lines are debug lines: on for the tests that count them.
struct DebugLines {
    DebugLines() { engine::setDebugLog(true); }
    // Runs even when a failed ASSERT leaves the test early, so later tests do not inherit the
    // debug lines.
    ~DebugLines() { engine::setDebugLog({}); }
};

// A window of 768 x 1024 pixels, so touch points convert without rounding.
class StripTest : public testing::Test {
protected:
    StripTest() : fixture(768, 1024) {
        resetStripState();
        // Nothing but the autorelease pool holds the scene until run() hands it over, so a test
        // calls run() before its first step().
        scene = Scene::create();
        owner = Layer::create();
        scene->addChild(owner);
        picker = Picker::create();
        owner->addChild(picker);
    }
    // The body runs before the members are destroyed, so the globals are reset while the engine
    // fixture still exists.
    ~StripTest() override { resetStripState(); }

    // Built in the order the activity screens use; `cells` cells of `cell` size, tagged 1..n.
    VEScrollView* addStrip(int type, Size view, int cells, Size cell = {100, 100},
                           Vec2 at = {384, 512}, Vec2 startOffset = {}) {
        // View size and scroll type have to be set before the first addCell(), because adding a
        // cell lays out the strip and computes the inner size from them.
        VEScrollView* strip = VEScrollView::create();
        strip->setIphone5Offset(startOffset);
        strip->setPosition(at);
        strip->setViewSize(view);
        strip->m_nScrollType = type;
        strip->m_pTarget = picker;
        // The cast turns a pointer to a Picker member into the pointer to a Node member that the
        // strip stores.
        strip->m_pfnSelector = static_cast<SEL_CallFuncN>(&Picker::picked);
        owner->addChild(strip, 10);
        // Tags start at 1 while the strip's cell list starts at 0, so the cell at index 1 has tag
        // 2.
        for (int i = 1; i <= cells; ++i) strip->addCell(makeCell(cell, i));
        return strip;
    }
    // A vertical 200 x 400 strip of ten 100-point cells: inner height 1200, range 800.
    VEScrollView* tallStrip() { return addStrip(VEScrollView::kVertical, {200, 400}, 10); }

    void run() { fixture.run(scene); }
    void step(int frames = 1) { fixture.step(frames); }
    // Tests give points in window coordinates with y upward; the dispatcher takes UI points, hence
    // the conversion. Each call sends a single touch, and the finger number tells parallel touches
    // apart.
    void send(TouchPhase phase, Vec2 at, int finger = 0) {
        Director::instance().touchDispatcher().dispatch(
            phase, {{finger, Director::instance().convertToUI(at)}});
    }
    void down(Vec2 at, int finger = 0) { send(TouchPhase::Began, at, finger); }
    void move(Vec2 at, int finger = 0) { send(TouchPhase::Moved, at, finger); }
    void up(Vec2 at, int finger = 0) { send(TouchPhase::Ended, at, finger); }
    void cancel(Vec2 at, int finger = 0) { send(TouchPhase::Cancelled, at, finger); }
    long logCount(const std::string& text) const {
        const auto& logs = fixture.logs();
        // Compares whole lines, so a line with anything extra in it does not count.
        return std::count(logs.begin(), logs.end(), text);
    }

    // Declared first, so the engine is up before the constructor body creates any node and goes
    // down last.
    testing_support::EngineFixture fixture;
    // Plain pointers without ownership: the nodes live by the scene tree and the autorelease pool.
    Scene* scene = nullptr;
    Layer* owner = nullptr;
    Picker* picker = nullptr;
};

TEST_F(StripTest, LaysOutAColumnByUnscaledContentSizeWithGapsAfterEveryCell) {
    VEScrollView* strip = addStrip(VEScrollView::kVertical, {200, 400}, 0);
    Node* a = makeCell({80, 100}, 1);
    Node* b = makeCell({60, 50}, 2);
    b->setScale(2);  // drawn larger, laid out as 50 high
    Node* c = makeCell({40, 80}, 3);
    a->setPosition(40, 999);
    c->setPosition(-30, 0);
    for (Node* n : {a, b, c}) strip->addCell(n);

    // The top edge is at +200, half the view height. Cell a: 200 - 50 = 150. Cell b starts 120
    // lower: 200 - 120 - 25 = 55. Cell c starts another 70 lower: 200 - 190 - 40 = -30.
    EXPECT_EQ(a->position(), Vec2(40, 150)) << "x kept, y from the top edge";
    EXPECT_EQ(b->position(), Vec2(0, 55));
    EXPECT_EQ(c->position(), Vec2(-30, -30));
    EXPECT_EQ(b->anchorPoint(), Vec2(0.5f, 0.5f));
    // 120 + 70 + 100 = 290: the gap after the last cell counts too. The width is that of the view.
    EXPECT_EQ(strip->m_tInnerSize, Size(200, 290));

    strip->removeCell(b);
    // Removing a cell lays out the rest anew: c moves up by b's 70, from -30 to 40.
    EXPECT_EQ(c->position(), Vec2(-30, 40));
    EXPECT_EQ(strip->m_tInnerSize, Size(200, 220));
}

TEST_F(StripTest, LaysOutARowWithoutGaps) {
    VEScrollView* strip = addStrip(VEScrollView::kHorizontal, {300, 120}, 0);
    Node* a = makeCell({100, 60}, 1);
    Node* b = makeCell({55.5f, 60}, 2);
    b->setPosition(0, 17);
    strip->addCell(a);
    strip->addCell(b);
    EXPECT_EQ(a->position(), Vec2(-100, 0));
    // The row starts at the left edge, -150. After the 100 of the first cell, the centre of the
    // second is at -150 + 100 + 27.75 = -22.25.
    EXPECT_EQ(b->position(), Vec2(-50 + 27.75f, 17)) << "y kept";
    EXPECT_EQ(strip->m_tInnerSize, Size(155, 120)) << "whole part of the summed widths";
}

TEST_F(StripTest, RemovingAllCellsKeepsTheScrollRange) {
    VEScrollView* strip = tallStrip();
    run();
    strip->removeAllCells();
    EXPECT_TRUE(strip->getAllCells().empty());
    // Unlike removeCell(), which recomputes the inner size, clearing the strip leaves it as it
    // was.
    EXPECT_EQ(strip->m_tInnerSize, Size(200, 1200));

    // Still the old range: 700 rests, 900 is eased back to 800.
    strip->m_pContainer->setPosition(0, 700);
    step(5);
    EXPECT_EQ(strip->getContentOffset().y, 700);
    strip->m_pContainer->setPosition(0, 900);
    step(120);
    EXPECT_EQ(strip->getContentOffset().y, 800);

    strip->addCell(makeCell({100, 100}, 1));
    // The next added cell brings the size up to date: 100 + 20. That fits into 400, so the range
    // drops to zero and the content eases from 800 all the way back to 0.
    EXPECT_EQ(strip->m_tInnerSize, Size(200, 120));
    step(120);
    EXPECT_EQ(strip->getContentOffset().y, 0);
}

TEST_F(StripTest, PositionIsTheCentreOfTheWindowAndScaleFollowsTheTallScreen) {
    // Has to be set before the strip is built for the scale of 0.9 to apply.
    isIphone5 = true;
    VEScrollView* strip = tallStrip();
    EXPECT_EQ(strip->scaleY(), 0.9f);
    EXPECT_EQ(strip->scaleX(), 1.0f);
    EXPECT_EQ(strip->contentSize(), Size(200, 400));
    Rect box = strip->boundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 284);
    EXPECT_FLOAT_EQ(box.maxX(), 484);
    // Half the height is 200 * 0.9 = 180, giving 512 - 180 = 332 and 512 + 180 = 692. The content
    // size itself stays unscaled.
    EXPECT_FLOAT_EQ(box.minY(), 332);
    EXPECT_FLOAT_EQ(box.maxY(), 692);
    // A cell at the container's origin sits at the strip's position.
    EXPECT_EQ(strip->m_pContainer->convertToWorldSpace({0, 0}), Vec2(384, 512));
}

TEST_F(StripTest, HitBoxIsTheClippedWindowOnScreen) {
    struct Case {
        const char* name;
        float parentScaleY;
        bool tallScreen;  // the strip's own 0.9 in y
        Vec2 at;
        Size view;
        Vec2 touch;
        bool starts;
    };
    // The makeup screen's open strip: clipped to x 585..785, y 420.5..770.5 in the window,
    // while its parent-space box is y 407.5..722.5.
    const Vec2 makeup(685, 565);
    // The lower corner, 565 - 175 = 390, goes through the parent's squeeze about 512: 512 + 0.75 *
    // (390 - 512) = 420.5. The full 350 is then added on top, giving 770.5. The touches at 770 and
    // 415 tell this window from the parent-space box, which would answer both the other way round.
    const Size makeupView(200, 350);
    const Case cases[] = {
        {"left edge", 1, false, {384, 512}, {200, 400}, {284, 512}, true},
        {"left of it", 1, false, {384, 512}, {200, 400}, {283.5f, 512}, false},
        {"top edge", 1, false, {384, 512}, {200, 400}, {384, 712}, true},
        {"above it", 1, false, {384, 512}, {200, 400}, {384, 712.5f}, false},
        {"the strip's own squeeze leaves the clip whole",
         1,
         true,
         {384, 512},
         {200, 400},
         {384, 705},
         true},
        {"makeup, top of the clip", 0.75f, true, makeup, makeupView, {700, 770}, true},
        {"makeup, above the clip", 0.75f, true, makeup, makeupView, {700, 771}, false},
        {"makeup, bottom of the clip", 0.75f, true, makeup, makeupView, {600, 421}, true},
        {"makeup, under the clip", 0.75f, true, makeup, makeupView, {600, 415}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parent scale and screen flag are set before the strip is made, since each case needs a
        // strip built under its own conditions.
        owner->setScaleY(c.parentScaleY);
        isIphone5 = c.tallScreen;
        VEScrollView* strip = addStrip(VEScrollView::kVertical, c.view, 10, {100, 100}, c.at);
        // All cases share one scene, which may be started only once.
        if (!scene->isRunning()) run();
        down(c.touch);
        EXPECT_EQ(strip->m_bTouching, c.starts);
        EXPECT_EQ(isScrollViewTouch, c.starts);
        EXPECT_EQ(Vec2(scrollX, scrollY), c.touch) << "every touch start is recorded";
        up(c.touch);
        // A strip left in the scene would hear the touches of the next case. The lift above may
        // also have picked a cell, so the tags are cleared as well.
        strip->removeFromParent();
        picker->tags.clear();
    }
}

TEST_F(StripTest, ScrollBarStaysOnTheScreenWhereTheWindowReachesPastIt) {
    isIphone5 = true;
    owner->setScaleY(0.75f);
    VEScrollView* strip =
        addStrip(VEScrollView::kVertical, {200, 350}, 10, {80, 80}, {685, 565}, {0, 100});
    // The start offset and the shifted bar could both tempt the layout to move the cells, so their
    // positions are kept for comparison.
    std::vector<Vec2> cellsBefore;
    for (Node* cell : strip->getAllCells()) cellsBefore.push_back(cell->position());
    run();
    down({700, 600});
    NineSliceSprite* bar = strip->m_pScrollBar;
    ASSERT_NE(bar, nullptr);
    // One frame lets the strip's update place the bar as well, so the check covers that path and
    // not just the touch start.
    step();
    Vec2 barInWindow = bar->convertToWorldSpace({bar->contentSize().width / 2, 0});
    // The window reaches to 685 + 100 = 785, which is 17 past the screen. The bar's centre would
    // be at 785 - 6 = 779 and is pulled in to 768 - 6 = 762.
    EXPECT_FLOAT_EQ(barInWindow.x, 768 - 6) << "6 inside the screen's edge, not at 779";
    std::vector<Vec2> cellsAfter;
    for (Node* cell : strip->getAllCells()) cellsAfter.push_back(cell->position());
    EXPECT_EQ(cellsAfter, cellsBefore) << "the cells stay where the player sees them";
    up({700, 600});

    // Moved wholly onto the screen, the bar is back 6 inside the window's own edge.
    strip->setPosition(384, 565);
    down({400, 600});
    // In the strip's own coordinates the right edge is at 100. No frame has run since the move, so
    // the touch start itself must place the bar anew.
    EXPECT_FLOAT_EQ(bar->position().x, 100 - 6);
    up({400, 600});
}

TEST_F(StripTest, OnlyTheFingerThatBeganTheDragMovesAndEndsIt) {
    VEScrollView* strip = tallStrip();
    run();
    down({384, 512}, 0);
    move({384, 532}, 0);
    down({600, 300}, 1);  // a second finger, off the strip
    // Every touch start is recorded in the globals, even off the strip and during another finger's
    // drag.
    EXPECT_EQ(Vec2(scrollX, scrollY), Vec2(600, 300));
    move({600, 400}, 1);
    up({600, 400}, 1);
    EXPECT_TRUE(strip->m_bTouching);
    EXPECT_TRUE(isScrollViewTouch);
    EXPECT_EQ(strip->getContentOffset().y, 20) << "its moves drag nothing";

    down({384, 450}, 2);  // and one on the strip takes nothing over
    move({384, 600}, 2);
    // Lifted exactly where it went down, this finger would count as a tap on a cell if the strip
    // tracked it.
    up({384, 450}, 2);
    EXPECT_TRUE(strip->m_bTouching);
    EXPECT_TRUE(picker->tags.empty()) << "its still lift is no tap";

    // The last point of finger 0 was 532, so this adds 30 to the 20 already there. A move of
    // another finger mixed in would give a different sum.
    move({384, 562}, 0);
    EXPECT_EQ(strip->getContentOffset().y, 50) << "the first finger still drags";
    up({384, 562}, 0);
    EXPECT_FALSE(strip->m_bTouching);
    EXPECT_FALSE(isScrollViewTouch);
}

TEST_F(StripTest, ACancelledTouchEndsTheDragWithoutATap) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        float restsAt;
    };
    const Case cases[] = {
        {"still, over a cell", {}, 0},
        {"dragged past the top", {{384, 462}}, 0},              // eases back
        {"dragged inside", {{384, 560}, {384, 572}}, 60 + 66},  // glides on 11 + 10 + ... + 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VEScrollView* strip = tallStrip();
        if (!scene->isRunning()) run();
        down({384, 512});
        for (Vec2 m : c.moves) move(m);
        // Without moves the touch ends where it began, over the second cell. An ordinary lift
        // there would pick it; a cancel must not.
        cancel(c.moves.empty() ? Vec2(384, 512) : c.moves.back());
        EXPECT_FALSE(strip->m_bTouching);
        EXPECT_FALSE(isScrollViewTouch);
        EXPECT_TRUE(picker->tags.empty());
        // Two seconds are enough for the glide, the easing and the bar's fade to finish.
        step(120);
        EXPECT_EQ(strip->getContentOffset().y, c.restsAt);
        EXPECT_EQ(strip->m_pScrollBar->opacity(), 0) << "the bar faded";
        strip->removeFromParent();
    }
}

TEST_F(StripTest, SwitchingTouchOffMidDragEndsTheDrag) {
    VEScrollView* strip = tallStrip();
    run();
    down({384, 512});
    move({384, 532});
    // Clears both the strip's own flag and the global one. The lift that follows reaches a
    // disabled strip, so the cleanup cannot wait for it.
    strip->setTouchEnabled(false);
    EXPECT_FALSE(strip->m_bTouching);
    EXPECT_FALSE(isScrollViewTouch);
    up({384, 532});
    strip->setTouchEnabled(true);
    // A different finger number shows that the strip no longer waits for the first one.
    down({384, 512}, 1);  // a new finger may drag again
    EXPECT_TRUE(strip->m_bTouching);
    up({384, 512}, 1);
}

// Records what a visit asks of the renderer.
class RecordingRenderer : public Renderer {
public:
    void drawQuads(const Texture2D*, BlendFunc, const Quad*, size_t) override {
        // Stores the clip depth at each draw: 1 means inside the strip's clip, 0 outside any.
        drawsAtDepth.push_back(depth);
    }
    void pushScissor(const Rect& r) override {
        clips.push_back(r);
        ++depth;
    }
    void popScissor() override { --depth; }
    void pushTarget(RenderTarget&) override {}
    void popTarget() override {}
    void flush() override {}
    std::vector<Rect> clips;
    std::vector<int> drawsAtDepth;
    // Rises with each pushed clip and falls with each popped one, so it must be back at 0 after a
    // full visit.
    int depth = 0;
};

TEST_F(StripTest, ClipsToTheUnscaledWindowAtItsConvertedCorner) {
    isIphone5 = true;
    owner->setScaleY(0.75f);  // the activity layer's squeeze about the window centre
    VEScrollView* strip = addStrip(VEScrollView::kVertical, {200, 200}, 0, {}, {384, 700});
    strip->addCell(LayerColor::create({255, 0, 0, 255}));
    // Drawn on top of the strip, so it would be recorded at depth 1 if the strip forgot to pop its
    // clip.
    owner->addChild(LayerColor::create({0, 0, 255, 255}), 20);  // drawn after the strip

    RecordingRenderer r;
    // Visits the tree directly without playing a frame. No touch has happened, so there is no
    // scroll bar to add a third draw.
    scene->visit(r, Affine());
    ASSERT_EQ(r.clips.size(), 1u);
    EXPECT_FLOAT_EQ(r.clips[0].minX(), 284);
    // The lower corner is 700 - 100 = 600 in the parent, which the squeeze about 512 brings to
    // 578. Only the corner is converted; the size is taken over unscaled.
    EXPECT_FLOAT_EQ(r.clips[0].minY(), 512 + 0.75f * (600 - 512));
    EXPECT_EQ(r.clips[0].size, Size(200, 200)) << "neither scale shrinks the clip";
    EXPECT_EQ(r.drawsAtDepth, (std::vector<int>{1, 0})) << "cell clipped, sibling not";
    EXPECT_EQ(r.depth, 0);

    strip->setVisible(false);
    RecordingRenderer hidden;
    scene->visit(hidden, Affine());
    EXPECT_TRUE(hidden.clips.empty());
}

TEST_F(StripTest, OnlyATouchThatBeganInsideDrags) {
    VEScrollView* strip = tallStrip();
    run();
    down({600, 512});
    // Enters the strip, but the touch began at x 600, outside 284..484, so no move of it counts.
    // The recorded point stays that of the start.
    move({384, 512});
    move({384, 600});
    up({384, 600});
    EXPECT_EQ(strip->getContentOffset().y, 0);
    EXPECT_EQ(Vec2(scrollX, scrollY), Vec2(600, 512));

    down({384, 512});
    move({700, 600});  // off the strip, still dragging
    EXPECT_EQ(strip->getContentOffset().y, 88);
    // The strip checks the global flag on each move. Clearing it freezes the content, while the
    // strip's own flag stays up until the finger lifts.
    isScrollViewTouch = false;  // an owner takes the touch over
    move({700, 650});
    EXPECT_EQ(strip->getContentOffset().y, 88);
    up({700, 650});
    EXPECT_FALSE(strip->m_bTouching);
}

// Past a bound each move is scaled by 1 - 2 * overshoot / view length, with the overshoot measured
// before the move.
TEST_F(StripTest, RubberBandFactorHoldsItsLastValueUntilTheTouchEnds) {
    VEScrollView* strip = tallStrip();
    run();
    down({384, 512});
    // The content was still in range when this move began, so it counts in full although it ends
    // past the bound.
    move({384, 472});  // from 0: in range, factor 1
    EXPECT_EQ(strip->getContentOffset().y, -40);
    // 40 past the bound: the factor is 0.8, and 20 points of finger give 16, so -40 - 16 = -56.
    move({384, 452});  // from -40: factor 1 - 80/400
    EXPECT_FLOAT_EQ(strip->getContentOffset().y, -56);
    // 56 past it: 1 - 112 / 400 = 0.72, and 100 points give 72, so -56 + 72 = 16.
    move({384, 552});  // from -56: factor 0.72
    EXPECT_FLOAT_EQ(strip->getContentOffset().y, 16);
    // The factor is only recomputed past a bound, so the 50 points give 36 and 16 + 36 = 52. The
    // overshoot likewise keeps its last value, 56.
    move({384, 602});  // back in range, the factor stays 0.72
    EXPECT_FLOAT_EQ(strip->getContentOffset().y, 52);
    EXPECT_FLOAT_EQ(strip->m_fOvershoot, 56);
    up({384, 602});

    down({384, 512});
    // No frame has run since the lift, so the content is still at 52 and the full 10 points are
    // added.
    move({384, 522});
    EXPECT_FLOAT_EQ(strip->getContentOffset().y, 62) << "a new touch starts at factor 1";
}

TEST_F(StripTest, ContentThatFitsFollowsTheFingerFromRest) {
    // One cell of 100 plus its gap of 20 is shorter than the view, so the range is zero and any
    // offset but 0 is past a bound.
    VEScrollView* strip = addStrip(VEScrollView::kVertical, {200, 400}, 1);  // inner 120
    run();
    down({384, 512});
    move({384, 542});
    EXPECT_EQ(strip->getContentOffset().y, 30);
    // The factor is 0.85, and 30 * 0.85 = 25.5 is added to 30.
    move({384, 572});  // now 30 past the bound: factor 1 - 60/400
    EXPECT_FLOAT_EQ(strip->getContentOffset().y, 55.5f);
    up({384, 572});
    step(120);
    EXPECT_EQ(strip->getContentOffset().y, 0);
}

TEST_F(StripTest, ReleaseGlidesOnWithOnePointLessEveryFrame) {
    struct Case {
        const char* name;
        float lastMove;
        int direction;
    };
    for (const Case& c : {Case{"up", 12, 1}, Case{"down", -12, -1}}) {
        SCOPED_TRACE(c.name);
        VEScrollView* strip = tallStrip();
        if (!scene->isRunning()) run();
        // Starts in the middle so that neither direction reaches a bound: up goes from 512 to 578,
        // down from 488 to 422.
        strip->setContentOffset({0, 400});
        down({384, 500});
        move({384, 600});
        move({384, 600 + c.lastMove});
        up({384, 600 + c.lastMove});
        EXPECT_EQ(strip->m_nMoveDirection, c.direction);
        // The speed is the length of the last move alone, not of the whole drag, and has no sign;
        // the direction is kept apart.
        EXPECT_EQ(strip->m_fMoveSpeed, 12);

        float released = strip->getContentOffset().y;
        std::vector<float> steps;
        for (int i = 0; i < 13; ++i) {
            float before = strip->getContentOffset().y;
            step();
            // Multiplying by the direction makes both cases give the same positive steps.
            steps.push_back((strip->getContentOffset().y - before) *
                            static_cast<float>(c.direction));
        }
        // The speed drops by one before the content moves, so the first step is 11 and not 12. The
        // sum 11 + 10 + ... + 1 is 66.
        EXPECT_EQ(steps, (std::vector<float>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));
        EXPECT_EQ(strip->getContentOffset().y, released + 66.0f * static_cast<float>(c.direction));
        EXPECT_EQ(strip->m_fMoveSpeed, 0);
        strip->removeFromParent();
    }
}

TEST_F(StripTest, GlideEndsAtABoundAndEasesBack) {
    VEScrollView* strip = tallStrip();
    run();
    strip->setContentOffset({0, 780});
    down({384, 512});
    move({384, 524});
    up({384, 524});
    step();
    // 780 + 12 from the drag is 792, and the first glide step of 11 carries it 3 past the bound of
    // 800. That step is still taken in full.
    EXPECT_EQ(strip->getContentOffset().y, 803);
    step();
    // Now past the bound, the glide is dropped and easing takes a fifth of the 3 points: 803 - 0.6
    // = 802.4.
    EXPECT_FLOAT_EQ(strip->getContentOffset().y, 802.4f);
    EXPECT_EQ(strip->m_fMoveSpeed, 0);
    step(60);
    EXPECT_EQ(strip->getContentOffset().y, 800);
}

TEST_F(StripTest, ATouchStopsAGlideAndAStillReleaseLeavesItThere) {
    VEScrollView* strip = tallStrip();
    run();
    strip->setContentOffset({0, 400});
    down({384, 500});
    move({384, 512});
    up({384, 512});
    step(2);
    // 400 + 12 from the drag, then 11 and 10 from two glide frames.
    EXPECT_EQ(strip->getContentOffset().y, 433);
    down({384, 320});
    // The speed is cleared at the touch start. The lift without a move then has nothing to glide
    // with, so the content rests even though the glide had 45 points to go.
    EXPECT_EQ(strip->m_fMoveSpeed, 0);
    step(3);
    up({384, 320});
    step(10);
    EXPECT_EQ(strip->getContentOffset().y, 433);
    EXPECT_EQ(strip->m_fMoveSpeed, 0);
}

TEST_F(StripTest, SettlesIntoTheRestingRange) {
    struct Case {
        const char* name;
        int type;
        int cells;
        Vec2 startOffset, from;
        float rest;  // along the axis
        bool snaps;
    };
    const Case cases[] = {
        {"below the top", VEScrollView::kVertical, 10, {}, {0, -50}, 0, true},
        {"past the end", VEScrollView::kVertical, 10, {}, {0, 850}, 800, true},
        {"start offset", VEScrollView::kVertical, 10, {0, 100}, {0, 0}, 100, true},
        // Both pulls every frame: y -> 0.8 y + 20, then 0.8 of that, so 400/9 forever.
        {"start offset beyond a zero range",
         VEScrollView::kVertical,
         2,
         {0, 100},
         {0, 0},
         400.0f / 9,
         false},
        {"right of the start", VEScrollView::kHorizontal, 10, {}, {50, 0}, 0, true},
        {"past the end, horizontal", VEScrollView::kHorizontal, 10, {}, {-850, 0}, -800, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Size view = c.type == VEScrollView::kVertical ? Size(200, 400) : Size(200, 150);
        VEScrollView* strip =
            addStrip(c.type, view, c.cells, {100, 100}, {384, 512}, c.startOffset);
        if (!scene->isRunning()) run();
        // Puts the content out of range without a touch, so only the per-frame easing brings it
        // back. Horizontal content scrolls toward negative x, hence the end at -800.
        strip->m_pContainer->setPosition(c.from);
        step(300);
        Vec2 p = strip->getContentOffset();
        float along = c.type == VEScrollView::kVertical ? p.y : p.x;
        // A snapping case ends on the exact value; the one caught between two pulls only
        // approaches it, so it is compared with a tolerance.
        if (c.snaps) {
            EXPECT_EQ(along, c.rest);
        } else {
            EXPECT_NEAR(along, c.rest, 1e-3);
            step();
            EXPECT_NEAR(strip->getContentOffset().y, c.rest, 1e-3) << "at rest between pulls";
        }
        strip->removeFromParent();
    }
}

TEST_F(StripTest, EasingMovesAFifthAndSnapsWithinATenth) {
    VEScrollView* strip = tallStrip();
    // The strip is not running, so no update interferes and each easing() call is a single step.
    strip->m_pContainer->setPosition(0, -50);
    // Covers a fifth of the distance, 10 of 50, and returns false as long as the target is not
    // reached.
    EXPECT_FALSE(strip->easing(0));
    EXPECT_EQ(strip->getContentOffset().y, -40);
    strip->m_pContainer->setPosition(0, -0.11f);
    EXPECT_FALSE(strip->easing(0));
    // Within 0.1 of the target the content is put exactly on it and the result is true. Without
    // the snap it would close in by fifths without arriving.
    strip->m_pContainer->setPosition(0, -0.09f);
    EXPECT_TRUE(strip->easing(0));
    EXPECT_EQ(strip->getContentOffset().y, 0);
}

TEST_F(StripTest, TapIsWithinFivePointsAndPicksTheCellUnderTheEndPoint) {
    // Window y of the cells: 1 at 612..712, gap 592..612, 2 at 492..592.
    struct Case {
        const char* name;
        Vec2 start;
        std::vector<Vec2> moves;
        Vec2 end;
        std::vector<int> picked;
    };
    // Only the straight distance from start to end counts, and it must be below 5: (3, 4) is
    // exactly 5 away and fails. Moves between do not matter, and the cell is sought at the end
    // point, so a touch begun in the gap can still pick cell 2.
    const Case cases[] = {
        {"still", {384, 650}, {}, {384, 650}, {1}},
        {"wandered and came back", {384, 650}, {{384, 700}, {384, 653}}, {384, 654}, {1}},
        {"4.9 away", {384, 650}, {}, {384, 654.9f}, {1}},
        {"5 away", {384, 650}, {}, {384, 655}, {}},
        {"5 away diagonally", {384, 650}, {}, {387, 654}, {}},
        {"began in the gap, ended on cell 2", {384, 595}, {}, {384, 591}, {2}},
        {"in the gap", {384, 600}, {}, {384, 600}, {}},
    };
    VEScrollView* strip = tallStrip();
    run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picker->tags.clear();
        // The wandering case leaves a speed and a shifted container behind; without the reset the
        // cells would not lie where the next case expects them.
        strip->m_fMoveSpeed = 0;
        strip->m_pContainer->setPosition(0, 0);
        down(c.start);
        for (Vec2 m : c.moves) move(m);
        up(c.end);
        EXPECT_EQ(picker->tags, c.picked);
    }
}

TEST_F(StripTest, TapIsResolvedWithoutAListenerAndLoggedOnlyAmongDebugLines) {
    VEScrollView* strip = tallStrip();
    strip->m_pTarget = nullptr;
    run();
    // Window y 540 lies in the second cell, 492..592, which has index 1 and tag 2.
    down({384, 540});
    up({384, 540});
    EXPECT_EQ(logCount("click node 1 tag 2"), 0) << "debug lines are off by default";
    DebugLines debugLines;
    down({384, 540});
    up({384, 540});
    EXPECT_EQ(logCount("click node 1 tag 2"), 1) << "the cell by index and tag, no address";
    strip->m_pTarget = picker;
    strip->m_pfnSelector = nullptr;
    // touchCheck() returns the cell it finds even when there is no selector to call, and null when
    // the point hits no cell.
    EXPECT_EQ(strip->touchCheck({384, 540}), strip->getAllCells()[1]);
    EXPECT_TRUE(picker->tags.empty());
    EXPECT_EQ(strip->touchCheck({384, 600}), nullptr) << "the gap";
}

TEST_F(StripTest, ScrollBarIsNeverShorterThanThirtyAndEndsAtTheFarEdge) {
    struct Case {
        const char* name;
        int type;
        Size view;
        int cells;
        float length, ratio;
    };
    // The length is the whole part of view² / inner length: 400 * 400 / 1200 gives 133. For 100
    // cells it would be 13 and is raised to 30. The ratio, view / inner length, then loses (30 -
    // 13) / 12000, so that the longer bar still ends at the far edge.
    const Case cases[] = {
        {"vertical", VEScrollView::kVertical, {200, 400}, 10, 133, 1.0f / 3},
        {"vertical, very long",
         VEScrollView::kVertical,
         {200, 400},
         100,
         30,
         400.0f / 12000 - (30.0f - 13) / 12000},
        {"horizontal", VEScrollView::kHorizontal, {200, 150}, 10, 40, 0.2f},
        {"horizontal, very long",
         VEScrollView::kHorizontal,
         {200, 150},
         100,
         30,
         0.02f - (30.0f - 4) / 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VEScrollView* strip = addStrip(c.type, c.view, c.cells);
        if (!scene->isRunning()) run();
        bool vertical = c.type == VEScrollView::kVertical;
        down({384, 512});
        NineSliceSprite* bar = strip->m_pScrollBar;
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->zOrder(), 2);
        EXPECT_EQ(vertical ? bar->contentSize().height : bar->contentSize().width, c.length);
        EXPECT_EQ(strip->m_tScrollBarSize, bar->contentSize());
        EXPECT_FLOAT_EQ(strip->m_fScrollBarRatio, c.ratio);
        EXPECT_EQ(bar->opacity(), 255);

        float w = c.view.width, h = c.view.height;
        // A column counts 120 per cell with its gap, a row just 100.
        float range = (vertical ? c.cells * 120.0f - h : c.cells * 100.0f - w);
        strip->m_pContainer->setPosition(vertical ? Vec2(0, range) : Vec2(-range, 0));
        step();
        // Past half the range the anchor moves to the far end, which meets the far edge.
        if (vertical) {
            EXPECT_EQ(bar->anchorPoint(), Vec2(0.5f, 0));
            EXPECT_FLOAT_EQ(bar->position().x, w / 2 - 6);
            // Cutting the length to whole points and the corrected ratio leave a fraction of a
            // point, hence the tolerance of 1.
            EXPECT_NEAR(bar->position().y, -h / 2, 1);
        } else {
            EXPECT_EQ(bar->anchorPoint(), Vec2(1, 0.5f));
            EXPECT_FLOAT_EQ(bar->position().y, -h / 2 + 6);
            EXPECT_NEAR(bar->position().x, w / 2, 1);
        }
        up({384, 512});
        strip->removeFromParent();
    }
}

TEST_F(StripTest, ScrollBarFollowsTheContentAndSquashesTowardTheOverscrolledEnd) {
    VEScrollView* strip = tallStrip();  // bar 133 long, ratio 1/3
    run();
    // The finger stays down through the whole table, which keeps the bar visible; a faded bar
    // would no longer follow the content.
    down({384, 512});
    NineSliceSprite* bar = strip->m_pScrollBar;
    ASSERT_NE(bar, nullptr);
    struct Row {
        float y, anchorY, barY, scaleY;
    };
    // In this order: the anchor flips only when the bar crosses the half of the range.
    const Row rows[] = {
        {100, 1, 200 - 100.0f / 3, 1},
        {500, 0, 200 - 500.0f / 3 - 133, 1},
        {900, 0, 200 - 800.0f / 3 - 133, 0.75f},
        {-100, 1, 200, 0.75f},
        {-500, 1, 200, 0},  // clamped, never mirrored
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.y);
        strip->m_pContainer->setPosition(0, r.y);
        step();
        EXPECT_EQ(bar->anchorPoint().y, r.anchorY);
        EXPECT_FLOAT_EQ(bar->position().y, r.barY);
        EXPECT_FLOAT_EQ(bar->scaleY(), r.scaleY);
    }
}

TEST_F(StripTest, ScrollBarFadesAfterTheTouchAndComesBackOnTheNext) {
    VEScrollView* strip = tallStrip();
    run();
    down({384, 512});
    up({384, 512});
    NineSliceSprite* bar = strip->m_pScrollBar;
    ASSERT_NE(bar, nullptr);
    // Half a second into the fade the bar is partly transparent; after 61 frames it is gone.
    step(30);
    EXPECT_GT(bar->opacity(), 0);
    EXPECT_LT(bar->opacity(), 255);
    step(31);
    EXPECT_EQ(bar->opacity(), 0);
    strip->m_pContainer->setPosition(0, 700);
    float y = bar->position().y;
    step();
    EXPECT_EQ(bar->position().y, y) << "a faded bar is left alone";

    down({384, 512});
    EXPECT_EQ(bar->opacity(), 255);
    // The finger is still down, so no new fade may start in these frames either.
    step(30);
    EXPECT_EQ(bar->opacity(), 255) << "the old fade was stopped";
    EXPECT_EQ(strip->m_pScrollBar, bar) << "made once";
}

TEST_F(StripTest, NoScrollBarWhenTheCellsFit) {
    // At x 150 this strip covers 50..250 and does not overlap the other one, so each touch reaches
    // one strip only.
    VEScrollView* empty = addStrip(VEScrollView::kVertical, {200, 400}, 0, {}, {150, 512});
    VEScrollView* strip = tallStrip();
    run();
    down({150, 512});
    up({150, 512});
    // The bar is made on the first touch that needs one, so a strip whose cells fit still has
    // none.
    EXPECT_EQ(empty->m_pScrollBar, nullptr);

    down({384, 512});
    up({384, 512});
    ASSERT_NE(strip->m_pScrollBar, nullptr);
    while (strip->getAllCells().size() > 3) strip->removeCell(strip->getAllCells().back());
    // Three cells take 360 of 400 and fit; four would take 480. A bar that already exists is kept
    // and only hidden.
    down({384, 512});
    EXPECT_FALSE(strip->m_pScrollBar->isVisible());
    up({384, 512});
}

TEST_F(StripTest, DisablingTouchStopsAllPerFrameWork) {
    VEScrollView* strip = tallStrip();
    run();
    strip->setTouchEnabled(false);
    EXPECT_FALSE(strip->m_bScrollEnabled);
    strip->m_pContainer->setPosition(0, -50);
    // An active strip would have eased from -50 to 0 in these frames.
    step(30);
    EXPECT_EQ(strip->getContentOffset().y, -50);
    down({384, 512});
    EXPECT_FALSE(strip->m_bTouching);
    // The fixture set it to 0 and no touch came before, so any other value would mean the strip
    // had heard this one.
    EXPECT_EQ(scrollY, 0) << "a disabled strip hears no touch";
    up({384, 512});

    strip->setTouchEnabled(true);
    step(60);
    EXPECT_EQ(strip->getContentOffset().y, 0);
}

TEST_F(StripTest, WrongScrollTypeChangesNothingAndStopsTheUpdateOnce) {
    // Must stand before the strip is created, because the first counted line is logged during
    // creation.
    DebugLines debugLines;
    const std::string wrong = "wrong scroll type";
    // Built by hand instead of with addStrip(), so that the lines logged at creation and by the
    // cell can be counted separately.
    VEScrollView* strip = VEScrollView::create();
    EXPECT_EQ(logCount(wrong), 1) << "every strip logs it at creation";
    strip->setPosition(384, 512);
    strip->setViewSize({200, 400});
    strip->m_nScrollType = 3;
    owner->addChild(strip);
    Node* cell = makeCell({100, 100}, 1);
    cell->setPosition(7, 9);
    strip->addCell(cell);
    EXPECT_EQ(logCount(wrong), 3) << "one for the cell, one for the inner size";
    EXPECT_EQ(cell->position(), Vec2(7, 9));
    EXPECT_EQ(strip->m_tInnerSize, Size());

    run();
    step(5);
    // Several frames have run, yet there is one new line: the update ends itself after reporting
    // the wrong type.
    EXPECT_EQ(logCount(wrong), 4) << "the update logs once, then stops for good";

    down({384, 512});
    // Touch tracking does not depend on the type, so the drag begins; only the bar and the
    // movement are refused, with one line each.
    EXPECT_TRUE(strip->m_bTouching);
    EXPECT_EQ(strip->m_pScrollBar, nullptr);
    move({384, 600});
    EXPECT_EQ(strip->getContentOffset(), Vec2());
    EXPECT_EQ(logCount(wrong), 6) << "the bar and the move";
    EXPECT_FALSE(strip->easing(10));
    up({384, 600});
}

}  // namespace
