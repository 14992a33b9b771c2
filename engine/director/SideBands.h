#pragma once

#include <cstdint>

namespace engine {

class GLRenderer;
class Node;

// Beside a canvas smaller than the screen (a phone on its side, a wide window, a notch's safe
// area), the space shows the running screen's own background: its backdrop's edge columns
// and rows drawn out to the screen's edges, darkened by `darkness` (0 to 255) as the fade
// darkens the canvas.
void DrawSideBands(GLRenderer& gl, const Node& scene, uint8_t darkness);

}  // namespace engine
