/*
 * Picks the picture set by testing magnification, page size and memory in turn; one failed test
 * settles for set 1.
 */
#include "engine/render/AssetSet.h"

#include <algorithm>

namespace engine {

float DesignMagnification(Size surfacePixels, Size designSize) {
    if (designSize.width <= 0 || designSize.height <= 0) return 1;
    // A 2048x1536 surface with a 768x1024 design gives min(2048, 1152) = 1152, a magnification of
    // 1.5.
    float canvasWidth =
        std::min(surfacePixels.width, surfacePixels.height * designSize.width / designSize.height);
    return canvasWidth / designSize.width;
}

int ChooseAssetScale(const AssetSetChoice& choice) {
    if (DesignMagnification(choice.surfacePixels, choice.designSize) <= 1.2f) return 1;
    if (choice.maxTextureSize < kLargerSetPageSide) return 1;
    if (choice.deviceMemoryMB > 0 && choice.deviceMemoryMB < kLargerSetMinMemoryMB) return 1;
    return 2;
}

}  // namespace engine
