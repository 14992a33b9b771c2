// Every screen, as it first settles, draws in a handful of calls: its images come from a few
// atlas pages, and what lies outside the window or its clip costs nothing.
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "tests/game/AllScreens.h"
#include "tests/game/GameTest.h"

using namespace engine;

namespace {

class DrawCallsTest : public GameTest {
protected:
    void SetUp() override { launch(1, true); }
};

TEST_F(DrawCallsTest, EveryScreenDrawsInAtMostFifteenCalls) {
    GLRenderer* gl = Director::instance().glRenderer();
    ASSERT_NE(gl, nullptr) << "no EGL context";
    for (const auto& [name, make] : AllScreens()) {
        SCOPED_TRACE(name);
        Director::instance().replaceScene(make());
        game->advance(1.0);  // switched, entered, settled
        ASSERT_EQ(game->scenesEntered().back(), name);
        EXPECT_LE(gl->drawCalls(), 15u);
        EXPECT_GT(gl->drawCalls(), 0u);
    }
}

}  // namespace
