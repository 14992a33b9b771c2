// The layout values by the surface's shape: exact at 9:16 and at 3:4, in proportion between,
// and beyond 9:16 edge-placed values keep their distance from the moving edge.
#include <gtest/gtest.h>

#include "widgets/ScreenShape.h"

TEST(ScreenShape, BothEndsComeOutExactlyAndTallerPhonesFollowTheEdges) {
    struct Case {
        const char* what;
        float w, h;
        float layerY, edge, panel;
    };
    const Case cases[] = {
        {"9:16", 540, 960, 0.75f, 150, -140},
        {"9:16 at 1080", 1080, 1920, 0.75f, 150, -140},
        {"3:4", 768, 1024, 1, 0, 0},
        {"the tablet screenshots, 2048 x 2732", 2048, 2732, 2048 * 4 / (2732 * 3.0f),
         450 * (2732 * 3 / (2048 * 4.0f) - 1), -420 * (2732 * 3 / (2048 * 4.0f) - 1)},
        {"10:16, between", 800, 1280, 1 / 1.2f, 90, -84},
        {"9:21, beyond", 540, 1260, 1 / 1.75f, 150 + 512 * (1.75f - 4.0f / 3),
         -140 - 512 * (1.75f - 4.0f / 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenShape shape = ScreenShape::Of({c.w, c.h});
        EXPECT_NEAR(shape.layerScaleY(), c.layerY, 2e-3f);
        EXPECT_NEAR(shape.edgeOffset(), c.edge, 1e-3f);
        EXPECT_NEAR(shape.followEdge(0, -140), c.panel, 1e-3f);
        // The background always covers the visible height, within 1.25 % of its shape there.
        EXPECT_GE(shape.backdropScaleY() * 1.0, shape.tallness() - 1e-6);
        EXPECT_LE(shape.backdropScaleY() / shape.tallness(), 1.0125 + 1e-6);
    }
    // At 9:16 the values are the very ones the layout was drawn with, to the bit.
    ScreenShape phone = ScreenShape::Of({540, 960});
    EXPECT_EQ(phone.layerScaleY(), 0.75f);
    EXPECT_EQ(phone.backdropScaleY(), 1.35f);
    EXPECT_EQ(phone.edgeOffset(), 150.0f);
    EXPECT_EQ(phone.followEdge(529.94f, 669.94f), 669.94f);
    EXPECT_EQ(ScreenShape::Of({768, 1024}).backdropScaleY(), 1.0f);
}
