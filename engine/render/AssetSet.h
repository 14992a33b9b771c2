#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Which of the two picture sets a device draws: the design's own pixels (1) or twice as many
// (2). The larger set pays where the screen magnifies the design by more than about 1.2, and
// only where the device takes its pages and its memory.
struct AssetSetChoice {
    Size surfacePixels;      // the host's whole drawing surface
    Size designSize;         // the design canvas
    int maxTextureSize = 0;  // GL_MAX_TEXTURE_SIZE
    int deviceMemoryMB = 0;  // 0 where the host cannot tell
};

// The larger set's pages are at most this many pixels a side.
constexpr int kLargerSetPageSide = 2048;
// Below this the larger set's screens (up to about 100 MB of textures) would crowd the rest.
constexpr int kLargerSetMinMemoryMB = 2048;

// How much the screen magnifies the design's pictures: the canvas's width in pixels over the
// design's (the canvas is the surface, or its 3:4 column where the surface is wider).
float DesignMagnification(Size surfacePixels, Size designSize);
int ChooseAssetScale(const AssetSetChoice& choice);

}  // namespace engine
