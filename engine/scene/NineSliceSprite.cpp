/*
 * Draws one texture as a grid of up to nine quads in a single call. The insets cut the picture
 * into source columns and rows, the content size gives the matching destination lines, and the
 * loop pairs them cell by cell. Image rows run down while node y runs up, so the destination rows
 * are listed from the top.
 */
#include "engine/scene/NineSliceSprite.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    auto* s = new NineSliceSprite(capInsets);
    s->initWithTexture(Director::instance().textureCache().addImage(file));
    s->autorelease();
    return s;
}

void NineSliceSprite::draw(Renderer& renderer, const Affine& world) {
    Texture2D* tex = texture();
    if (!tex || opacity_ == 0) return;
    Size ts = tex->contentSize();
    // Source columns and rows (image units, y down), clamped to the picture.
    float sx[4] = {0, std::clamp(insets_.minX(), 0.0f, ts.width),
                   std::clamp(insets_.maxX(), 0.0f, ts.width), ts.width};
    // Insets beyond the picture collapse onto its edge, leaving that border with no size.
    float sy[4] = {0, std::clamp(insets_.minY(), 0.0f, ts.height),
                   std::clamp(insets_.maxY(), 0.0f, ts.height), ts.height};
    // Destination: borders keep their size (shrunk evenly when the node is smaller).
    float w = contentSize_.width, h = contentSize_.height;
    float left = sx[1], right = ts.width - sx[2], top = sy[1], bottom = ts.height - sy[2];
    // A 30 wide picture cut at 10 and 20 has borders of 10 and 10. At node width 15, k is 0.75,
    // both become 7.5 and the middle column vanishes. The second test keeps the division from
    // meeting zero.
    if (left + right > w && left + right > 0) {
        float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > h && top + bottom > 0) {
        float k = h / (top + bottom);
        top *= k;
        bottom *= k;
    }
    float dx[4] = {0, left, w - right, w};
    float dy[4] = {h, h - top, bottom, 0};  // node y goes up; image rows go down
    float a = opacity_ / 255.0f;
    // Adding 0.5 rounds to the nearest value: 201 at opacity 128 is 100.9, stored as 101.
    Color4B c{static_cast<uint8_t>(color_.r * a + 0.5f), static_cast<uint8_t>(color_.g * a + 0.5f),
              static_cast<uint8_t>(color_.b * a + 0.5f), opacity_};
    Quad quads[9];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // dy falls from row to row, hence the reversed comparison. Cells without area are
            // skipped, and n counts only those kept, so the array stays packed.
            if (dx[col + 1] <= dx[col] || dy[row] <= dy[row + 1]) continue;
            float u0 = sx[col] / ts.width, u1 = sx[col + 1] / ts.width;
            float vTop = sy[row] / ts.height, vBottom = sy[row + 1] / ts.height;
            // The flip is 1 - v over the picture's own 0 to 1 range, so it must come before pageV
            // remaps the value.
            if (tex->flippedY()) {
                vTop = 1 - vTop;
                vBottom = 1 - vBottom;
            }
            if (tex->page()) {
                u0 = tex->pageU(u0), u1 = tex->pageU(u1);
                vTop = tex->pageV(vTop), vBottom = tex->pageV(vBottom);
            }
            Vec2 bl = world.apply(Vec2(dx[col], dy[row + 1])),
                 br = world.apply(Vec2(dx[col + 1], dy[row + 1]));
            Vec2 tl = world.apply(Vec2(dx[col], dy[row])),
                 tr = world.apply(Vec2(dx[col + 1], dy[row]));
            Quad& q = quads[n++];
            q.bl = {bl.x, bl.y, u0, vBottom, c};
            q.br = {br.x, br.y, u1, vBottom, c};
            q.tl = {tl.x, tl.y, u0, vTop, c};
            q.tr = {tr.x, tr.y, u1, vTop, c};
        }
    }
    if (n) renderer.drawQuads(tex, blendFunc(), quads, static_cast<size_t>(n));
}

}  // namespace engine
