/*
 * Finds the scene's backdrop sprite, works out which texture coordinates fall on the canvas edges,
 * and stretches those edge columns and rows over the margins around the canvas. Nothing is drawn
 * when the canvas covers the screen or no visible backdrop has a texture.
 */
#include "engine/director/SideBands.h"

#include "engine/render/GLRenderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Depth first in child order, so the first match wins; a hidden child is passed over with its
// whole subtree.
const Sprite* FindBackdrop(const Node& node) {
    for (const Node* child : node.children()) {
        if (!child->isVisible()) continue;
        auto* sprite = dynamic_cast<const Sprite*>(child);
        if (sprite && sprite->isBackdrop() && sprite->texture()) return sprite;
        if (const Sprite* found = FindBackdrop(*child)) return found;
    }
    return nullptr;
}

struct Band {
    float x0, y0, x1, y1;  // screen pixels
    float u0, v0, u1, v1;  // the backdrop at its bottom-left and top-right corners
};

Quad QuadOf(const Band& b, Color4B color) {
    return {{b.x0, b.y0, b.u0, b.v0, color},
            {b.x1, b.y0, b.u1, b.v0, color},
            {b.x0, b.y1, b.u0, b.v1, color},
            {b.x1, b.y1, b.u1, b.v1, color}};
}

}  // namespace

void DrawSideBands(GLRenderer& gl, const Node& scene, uint8_t darkness) {
    const Viewport& c = gl.viewport();
    Size design = gl.designSize();
    int screenW = gl.screenWidth(), screenH = gl.screenHeight();
    if (c.width <= 0 || design.width <= 0 || design.height <= 0) return;
    if (c.x <= 0 && c.y <= 0 && c.x + c.width >= screenW && c.y + c.height >= screenH) return;
    const Sprite* backdrop = FindBackdrop(scene);
    if (!backdrop) return;  // the bars stay black
    Quad q;
    backdrop->makeQuad(backdrop->nodeToWorldTransform(), q);
    float width = q.br.x - q.bl.x, height = q.tl.y - q.bl.y;
    if (width == 0 || height == 0) return;
    // The backdrop at the canvas's edges, just inside the picture (clear of a neighbour on
    // its atlas page).
    auto uAt = [&](float x) { return q.bl.u + (x - q.bl.x) / width * (q.br.u - q.bl.u); };
    // Both map a canvas position linearly across the backdrop: if it starts at x = -50 and is 500
    // wide, x = 0 lies a tenth of the way from bl.u to br.u.
    auto vAt = [&](float y) { return q.bl.v + (y - q.bl.y) / height * (q.tl.v - q.bl.v); };
    float du = (q.br.u - q.bl.u) * 0.002f, dv = (q.tl.v - q.bl.v) * 0.002f;
    float uLeft = uAt(0) + du, uRight = uAt(design.width) - du;
    float vBottom = vAt(0) + dv, vTop = vAt(design.height) - dv;
    float left = float(c.x), right = float(c.x + c.width), bottom = float(c.y),
          top = float(c.y + c.height);
    // The side bands hold u fixed and the lower and upper ones hold v fixed, which repeats one
    // column or row outward.
    const Band bands[] = {
        {0, bottom, left, top, uLeft, vBottom, uLeft, vTop},
        {right, bottom, float(screenW), top, uRight, vBottom, uRight, vTop},
        {left, 0, right, bottom, uLeft, vBottom, uRight, vBottom},
        {left, top, right, float(screenH), uLeft, vTop, uRight, vTop},
    };
    Color4B color = q.bl.color;
    // At darkness 51 keep is 0.8 and a channel of 255 becomes 204; adding 0.5 rounds to nearest.
    // Alpha is left alone.
    float keep = (255 - darkness) / 255.0f;
    color = {uint8_t(color.r * keep + 0.5f), uint8_t(color.g * keep + 0.5f),
             uint8_t(color.b * keep + 0.5f), color.a};
    Quad quads[4];
    size_t n = 0;
    for (const Band& b : bands)
        if (b.x1 > b.x0 && b.y1 > b.y0) quads[n++] = QuadOf(b, color);
    gl.drawBeside(backdrop->texture(), quads, n);
}

}  // namespace engine
