#include "engine/scene/Sprite.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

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

void Sprite::makeQuad(const Affine& world, Quad& q) const {
    float w = contentSize_.width, h = contentSize_.height;
    float a = opacity_ / 255.0f;
    Color4B c{static_cast<uint8_t>(color_.r * a + 0.5f), static_cast<uint8_t>(color_.g * a + 0.5f),
              static_cast<uint8_t>(color_.b * a + 0.5f), opacity_};
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Size ts = texture_ ? texture_->contentSize() : Size();
    if (ts.width > 0 && ts.height > 0) {
        float tw = ts.width, th = ts.height;
        u0 = rect_.minX() / tw;
        u1 = rect_.maxX() / tw;
        // Image rows run top down; v = 0 is the top of the picture.
        v0 = rect_.minY() / th;
        v1 = rect_.maxY() / th;
        if (texture_->page()) {
            u0 = texture_->pageU(u0), u1 = texture_->pageU(u1);
            v0 = texture_->pageV(v0), v1 = texture_->pageV(v1);
        }
    }
    float vTop = v0, vBottom = v1;
    // Render targets keep their rows bottom-up.
    if (flipY_ != (texture_ && texture_->flippedY())) std::swap(vTop, vBottom);
    Vec2 bl = world.apply(Vec2(0, 0)), br = world.apply(Vec2(w, 0));
    Vec2 tl = world.apply(Vec2(0, h)), tr = world.apply(Vec2(w, h));
    q.bl = {bl.x, bl.y, u0, vBottom, c};
    q.br = {br.x, br.y, u1, vBottom, c};
    q.tl = {tl.x, tl.y, u0, vTop, c};
    q.tr = {tr.x, tr.y, u1, vTop, c};
}

void Sprite::draw(Renderer& renderer, const Affine& world) {
    if (!texture_ || opacity_ == 0) return;
    Quad q;
    makeQuad(world, q);
    renderer.drawQuads(texture_, blend_, &q, 1);
}

}  // namespace engine
