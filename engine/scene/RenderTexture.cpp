#include "engine/scene/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
Size sizeOf(int width, int height) {
    return {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture(
        std::make_unique<RenderTarget>(Director::instance().glRenderer(), sizeOf(width, height)));
    rt->autorelease();
    return rt;
}

RenderTexture* RenderTexture::create(int width, int height, int pixelsWide, int pixelsHigh) {
    auto* rt = new RenderTexture(std::make_unique<RenderTarget>(
        Director::instance().glRenderer(), sizeOf(width, height), pixelsWide, pixelsHigh));
    rt->autorelease();
    return rt;
}

RenderTexture::RenderTexture(std::unique_ptr<RenderTarget> target) : target_(std::move(target)) {
    Size size = target_->designSize();
    anchor_ = {0.5f, 0.5f};
    setContentSize(size);
    sprite_ = Sprite::createWithTexture(target_->texture());
    sprite_->setPosition(size.width / 2, size.height / 2);
    addChild(sprite_);
}

RenderTexture::~RenderTexture() {
    if (drawing_) end();
    // The sprite's texture belongs to the target: let go of the sprite first.
    removeAllChildren();
}

// Everything goes through the renderer the target belongs to, which keeps it over a lost
// context, rather than whichever one the director has now.
void RenderTexture::begin() {
    GLRenderer* gl = target_->renderer();
    if (drawing_ || !gl) return;
    // What is drawn into a target stays there: every picture must be whole first.
    Director::instance().textureCache().finishLoading();
    gl->pushTarget(*target_);
    drawing_ = true;
}

void RenderTexture::drawNode(Node& node) {
    GLRenderer* gl = target_->renderer();
    if (!drawing_ || !gl) return;
    node.visit(*gl, Affine());
}

void RenderTexture::end() {
    if (!drawing_) return;
    if (GLRenderer* gl = target_->renderer()) gl->popTarget();
    drawing_ = false;
}

void RenderTexture::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (target_->renderer()) {
        // Out to whole texels and two more, so that filtering at the edge sees what it did.
        Size size = target_->designSize();
        Rect drawn = target_->drawnArea();
        float perX = float(target_->pixelsWide()) / size.width;
        float perY = float(target_->pixelsHigh()) / size.height;
        float x0 = std::max(0.f, (std::floor(drawn.minX() * perX) - 2) / perX);
        float y0 = std::max(0.f, (std::floor(drawn.minY() * perY) - 2) / perY);
        float x1 = std::min(size.width, (std::ceil(drawn.maxX() * perX) + 2) / perX);
        float y1 = std::min(size.height, (std::ceil(drawn.maxY() * perY) + 2) / perY);
        bool empty = drawn.size.width <= 0 || drawn.size.height <= 0;
        // Its rows run bottom-up, so the rectangle is in the picture's own design units.
        sprite_->setVisible(!empty);
        if (!empty) {
            sprite_->setTextureRect(Rect(x0, y0, x1 - x0, y1 - y0));
            sprite_->setPosition((x0 + x1) / 2, (y0 + y1) / 2);
        }
    }
    Node::visit(renderer, parentToWorld);
}

void RenderTexture::clear(Color4F color) { target_->clear(color); }

bool RenderTexture::saveToFile(const std::string& name) {
    const FileSystem& files = Director::instance().files();
    std::string path = files.writablePath(name);
    if (path.empty()) {
        warn("render texture: refusing to save to '%s'", name.c_str());
        return false;
    }
    if (drawing_) end();
    if (!target_->saveToFile(path)) return false;
    files.notifyWritten(name);
    return true;
}

}  // namespace engine
