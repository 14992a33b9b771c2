// A hundred lost GL contexts on every screen: each new context shows the very same frame,
// paint strokes in the spa's render texture included.
#include <functional>

#include "engine/director/Director.h"
#include "game/spa/Spa_View.h"
#include "tests/game/AllScreens.h"
#include "tests/game/GameTest.h"
#include "tests/harness/TestScale.h"

using namespace engine;

namespace {

class ContextLossSweep : public GameTest {
protected:
    void SetUp() override { launch(1, true); }

    // The first pixel that differs, or none.
    static std::string difference(const Image& a, const Image& b) {
        if (a.width() != b.width() || a.height() != b.height()) return "sizes differ";
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!(a.pixel(x, y) == b.pixel(x, y)))
                    return "pixel " + std::to_string(x) + ", " + std::to_string(y);
        return {};
    }
};

TEST_F(ContextLossSweep, EveryScreenDrawsTheSameFrameAfterAHundredLostContexts) {
    ASSERT_NE(Director::instance().glRenderer(), nullptr) << "no EGL context";
    for (const auto& [name, make] : AllScreens()) {
        SCOPED_TRACE(name);
        Director::instance().replaceScene(make());
        game->advance(0.6);
        if (auto* spa = dynamic_cast<Spa_View*>(game->screen())) {
            // A soap stroke, so the paint texture holds a snapshot with a cut in it.
            Vec2 soap = spa->Panel_Layer->convertToWorldSpace(spa->Tool_Soap->position());
            game->touchDown(soap.x, soap.y);
            game->step();
            for (float x : {300.f, 300.f, 420.f}) {
                game->touchMove(x, 500);
                game->step();
            }
        }
        game->drawStill();
        Image before = game->screenshot();
        ASSERT_FALSE(before.empty());
        for (int i = 0, n = testing_support::Scaled(100, 10); i < n; ++i) game->loseContext();
        game->drawStill();
        EXPECT_EQ(difference(before, game->screenshot()), "");
    }
}

}  // namespace
