#include "engine/render/AssetSet.h"

#include <gtest/gtest.h>

namespace {

using engine::AssetSetChoice;
using engine::Size;

TEST(AssetSet, TheLargerSetWhereTheScreenMagnifiesTheDesignAndTheDeviceTakesIt) {
    const Size design(768, 1024);
    struct Case {
        Size surface;
        int maxTexture, memoryMB, scale;
    } cases[] = {
        {{540, 960}, 4096, 0, 1},    // a small phone: the design shrinks
        {{768, 1024}, 4096, 0, 1},   // the design's own size
        {{921, 1637}, 4096, 0, 1},   // just under 1.2
        {{925, 1644}, 4096, 0, 2},   // just over
        {{1080, 1920}, 4096, 0, 2},  // 1.41
        {{1080, 2340}, 4096, 4096, 2}, {{1536, 2048}, 4096, 0, 2},  // an iPad at its pixel ratio
        {{2048, 2732}, 16384, 0, 2},                                // the store's tablet
        {{1920, 1080}, 4096, 0, 1},     // wide: the 3:4 column is 810 pixels
        {{2560, 1440}, 4096, 0, 2},     // wide, 1080 pixels of column
        {{1080, 1920}, 1024, 0, 1},     // pages of 2048 do not fit
        {{1080, 1920}, 4096, 1024, 1},  // a 1 GB device
        {{1080, 1920}, 4096, 2048, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.surface.width << "x" << c.surface.height << " max "
                                        << c.maxTexture << " memory " << c.memoryMB);
        EXPECT_EQ(engine::ChooseAssetScale({c.surface, design, c.maxTexture, c.memoryMB}), c.scale);
    }
}

}  // namespace
