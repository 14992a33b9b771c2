/*
 * Turns a texture, a rectangle of it and a world transform into quads for the renderer. draw()
 * first tries makeTrimmedQuads(), which covers just the picture's outline, and falls back to the
 * full rectangle of makeQuad() when that returns false. Both take their texture fractions and
 * premultiplied colour from mapping(), so flips and opacity are settled in one place. The sprite
 * holds a reference on its texture from setTexture() until it is replaced or the sprite is
 * destroyed.
 */
#include "engine/scene/Sprite.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ConvexMesh.h"

namespace engine {

Sprite* Sprite::create() { return createWithTexture(nullptr); }

Sprite* Sprite::create(const std::string& file) {
    return createWithTexture(Director::instance().textureCache().addImage(file));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* sprite = new Sprite();
    sprite->initWithTexture(texture);
    sprite->autorelease();
    return sprite;
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

bool Sprite::initWithTexture(Texture2D* texture) {
    setTexture(texture);
    if (texture) {
        Size s = texture->contentSize();
        setTextureRect(Rect(0, 0, s.width, s.height));
    }
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

std::string Sprite::imageFile() const { return texture_ ? texture_->file() : std::string(); }

Sprite::Mapping Sprite::mapping() const {
    Mapping m;
    // Colour is premultiplied and rounded: red 200 at opacity 128 gives 200 * 128 / 255 + 0.5 =
    // 100.9, stored as 100.
    float a = opacity_ / 255.0f;
    m.color = {static_cast<uint8_t>(color_.r * a + 0.5f), static_cast<uint8_t>(color_.g * a + 0.5f),
               static_cast<uint8_t>(color_.b * a + 0.5f), opacity_};
    Size ts = texture_ ? texture_->contentSize() : Size();
    // Without a texture of some size the fractions keep their 0 to 1 defaults, which avoids
    // dividing by zero.
    if (ts.width > 0 && ts.height > 0) {
        // Image rows run top down; v = 0 is the top of the picture.
        m.u0 = rect_.minX() / ts.width, m.u1 = rect_.maxX() / ts.width;
        m.v0 = rect_.minY() / ts.height, m.v1 = rect_.maxY() / ts.height;
    }
    // Either flip alone swaps the two edges; a flipped sprite on a bottom-up texture has both, and
    // they cancel out.
    m.vTop = m.v0, m.vBottom = m.v1;
    // Render targets keep their rows bottom-up.
    if (flipY_ != (texture_ && texture_->flippedY())) std::swap(m.vTop, m.vBottom);
    return m;
}

void Sprite::makeQuad(const Affine& world, Quad& q) const {
    float w = contentSize_.width, h = contentSize_.height;
    Mapping m = mapping();
    float u0 = m.u0, u1 = m.u1, vTop = m.vTop, vBottom = m.vBottom;
    // mapping() gives fractions of the picture; a texture with a page needs them converted to the
    // page's own, as the last step.
    if (texture_ && texture_->page()) {
        u0 = texture_->pageU(u0), u1 = texture_->pageU(u1);
        vTop = texture_->pageV(vTop), vBottom = texture_->pageV(vBottom);
    }
    Vec2 bl = world.apply(Vec2(0, 0)), br = world.apply(Vec2(w, 0));
    Vec2 tl = world.apply(Vec2(0, h)), tr = world.apply(Vec2(w, h));
    q.bl = {bl.x, bl.y, u0, vBottom, m.color};
    q.br = {br.x, br.y, u1, vBottom, m.color};
    q.tl = {tl.x, tl.y, u0, vTop, m.color};
    q.tr = {tr.x, tr.y, u1, vTop, m.color};
}

bool Sprite::makeTrimmedQuads(const Affine& world, Quad* out, size_t& count) const {
    const TextureOutline* outline = texture_ ? texture_->outline() : nullptr;
    // Leaving out transparent areas changes nothing on screen only if the blend keeps the
    // destination under them.
    if (!outline || texture_->flippedY() || !blend_.transparentKeepsDestination()) return false;
    Mapping m = mapping();
    // Past the picture's edge the quad shows its clamped border, which no outline follows.
    if (!(m.u0 >= 0 && m.v0 >= 0 && m.u1 <= 1 && m.v1 <= 1 && m.u1 > m.u0 && m.v1 > m.v0))
        return false;
    // Clipping and extending can each add corners, so the buffers are sized for the worst case at
    // compile time. The caller's array must hold kMaxTrimmedQuads.
    constexpr size_t kMaxCorners = ExtendedCorners(ClippedCorners(TextureOutline::kMaxCorners));
    static_assert(QuadsOfCorners(kMaxCorners) <= kMaxTrimmedQuads);
    Rect shown(m.u0, m.v0, m.u1 - m.u0, m.v1 - m.v0);
    Vec2 clipped[ClippedCorners(TextureOutline::kMaxCorners)], corners[kMaxCorners];
    size_t n = ClipConvex(outline->corners.data(), outline->count, shown, clipped);
    n = ExtendToTouchedSides(clipped, n, shown, corners);
    // The quad's own map from picture to node, corner by corner; its edges land exactly.
    float w = contentSize_.width, h = contentSize_.height;
    // sy is negative when unflipped, since v runs down and y up. With h = 100, vTop = 0.25 and
    // vBottom = 0.75 it is -200, so v = 0.5 lands at (0.5 - 0.75) * -200 = 50.
    float sx = w / (m.u1 - m.u0), sy = h / (m.vTop - m.vBottom);
    QuadVertex vertices[kMaxCorners];
    for (size_t i = 0; i < n; ++i) {
        Vec2 c = corners[i];
        float x = c.x == m.u1 ? w : (c.x - m.u0) * sx;
        float y = c.y == m.vTop ? h : (c.y - m.vBottom) * sy;
        Vec2 p = world.apply(Vec2(x, y));
        float u = c.x, v = c.y;
        if (texture_->page()) u = texture_->pageU(u), v = texture_->pageV(v);
        vertices[i] = {p.x, p.y, u, v, m.color};
    }
    count = QuadsOfConvex(vertices, n, out);
    return true;
}

void Sprite::draw(Renderer& renderer, const Affine& world) {
    if (!texture_ || opacity_ == 0) return;
    Quad quads[kMaxTrimmedQuads];
    size_t count = 0;
    if (makeTrimmedQuads(world, quads, count)) {
        // A count of 0 means nothing visible is in the rectangle, so the full quad is not drawn
        // either.
        if (count) renderer.drawQuads(texture_, blend_, quads, count);
        return;
    }
    makeQuad(world, quads[0]);
    renderer.drawQuads(texture_, blend_, quads, 1);
}

}  // namespace engine
