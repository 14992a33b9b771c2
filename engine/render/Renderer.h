#pragma once

#include <cstddef>

#include "engine/base/BlendFunc.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;
class RenderTarget;

// One corner of a quad: position in window design units (the node's world transform is
// already applied), texture coordinate, and premultiplied colour.
struct QuadVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color4B color;
};

struct Quad {
    QuadVertex bl, br, tl, tr;
};

// What the scene graph draws through. Nodes hand over transformed quads; the renderer batches
// consecutive quads with the same texture and blend pair into one draw call.
class Renderer {
public:
    virtual ~Renderer() = default;

    // `texture` may be null for untextured (solid colour) quads.
    virtual void drawQuads(const Texture2D* texture, BlendFunc blend, const Quad* quads,
                           size_t count) = 0;

    // Clip to a rectangle in window design coordinates, intersected with the current clip,
    // mapped onto whatever target is being drawn.
    virtual void pushScissor(const Rect& windowRect) = 0;
    virtual void popScissor() = 0;

    // Redirect drawing into a render target until the matching pop.
    virtual void pushTarget(RenderTarget& target) = 0;
    virtual void popTarget() = 0;

    virtual void flush() = 0;
};

}  // namespace engine
