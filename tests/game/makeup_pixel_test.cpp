// Painting by reveal on the makeup screen, drawn for real: the new colour shows only where
// the lipstick went.
#include <algorithm>
#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "game/Globals.h"
#include "game/makeup/Mackup_view.h"
#include "tests/game/MakeupTest.h"

using namespace engine;

namespace {

class MakeupPixelTest : public MakeupTest {
protected:
    void SetUp() override { launch(1, true); }
    static Color4B at(const Image& image, float x, float y) { return pixelAt(image, x, y); }
    static int difference(Color4B a, Color4B b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

}  // namespace

TEST_F(MakeupPixelTest, ALipstickStrokeRevealsTheNewColourOnlyWherePainted) {
    ASSERT_NE(Director::instance().glRenderer(), nullptr) << "no EGL context";
    Mackup_view* v = armLipstick();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->Panel_Lipstick->tag(), 1);
    game->step(2);
    Image before = game->screenshot();

    // The stamp sits 80 above the tool in the squeezed layer: 60 on screen, so a tool moved
    // along y 381.5 rubs the lips' middle line (441.5) from x 300 to 390.
    Vec2 button = centre(*v->Panel_Lipstick);
    game->touchDown(button.x, button.y);
    game->touchMove(320, 381.5f);
    game->touchMove(320, 381.5f);  // the first contact: the snapshot covers the face
    ASSERT_EQ(Lipstick, 3);
    game->step(2);
    Image covered = game->screenshot();
    for (float x = 325; x <= 370; x += 5) game->touchMove(x, 381.5f);
    game->touchUp(370, 381.5f);
    game->advance(1.2);  // past her smile at the finished stroke, whose cheeks glow
    Image after = game->screenshot();

    // The snapshot holds the girl without her lips, drawn over them: until rubbed, the lips
    // show her own mouth, and the rubbed part the new colour.
    const Vec2 painted(360, 440), unrubbed(410, 450), cheek(260, 470);
    EXPECT_LT(difference(at(covered, painted.x, painted.y), at(before, painted.x, painted.y)), 12)
        << "nothing shows through before the stroke rubs";
    EXPECT_GT(difference(at(after, painted.x, painted.y), at(covered, painted.x, painted.y)), 40)
        << "the new colour where the lipstick went";
    EXPECT_LT(difference(at(after, unrubbed.x, unrubbed.y), at(covered, unrubbed.x, unrubbed.y)),
              12)
        << "still the snapshot where it did not";
    EXPECT_LT(difference(at(after, cheek.x, cheek.y), at(before, cheek.x, cheek.y)), 12);
}

// Hearts and sparkles sit on the panel's atlas page and draw with its blend, so they join the
// panel's batch rather than break it.
TEST_F(MakeupPixelTest, PaintingWithTheLipstickAmongHeartsAndSparklesTakesAtMostFifteenCalls) {
    GLRenderer* gl = Director::instance().glRenderer();
    ASSERT_NE(gl, nullptr) << "no EGL context";
    Mackup_view* v = armLipstick();
    ASSERT_NE(v, nullptr);
    Vec2 button = centre(*v->Panel_Lipstick);
    game->touchDown(button.x, button.y);
    unsigned worst = 0;
    for (int i = 0; i < 20; ++i) {
        game->touchMove(320.f + float(i % 10) * 5, 381.5f);
        game->step();
        worst = std::max(worst, gl->drawCalls());
    }
    game->touchUp(370, 381.5f);
    EXPECT_LE(worst, 15u);
}
