#pragma once

#include <string>

#include "engine/base/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;
struct Quad;

// A textured rectangle. A missing or broken image gives an empty sprite (the texture cache
// logs it once); nothing else changes, so a screen with a bad asset still runs.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);

    // Swapping the texture keeps the content size and the texture rectangle.
    void setTexture(Texture2D* texture);
    Texture2D* texture() const { return texture_; }
    void setTextureRect(const Rect& rect);
    const Rect& textureRect() const { return rect_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc blendFunc() const { return blend_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    // A screen's full-screen background: beside a canvas narrower than the screen its edge
    // columns are drawn on, so the space there wears the screen's own colours.
    void setBackdrop(bool backdrop) { backdrop_ = backdrop; }
    bool isBackdrop() const { return backdrop_; }

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    const char* kind() const override { return "sprite"; }
    std::string imageFile() const override;

    // The quad this sprite draws, for nodes that stamp sprites in bulk.
    void makeQuad(const Affine& nodeToWorld, Quad& out) const;
    // Most quads of a trimmed sprite: its picture's outline cut to the texture rectangle.
    static constexpr size_t kMaxTrimmedQuads = 7;
    // The quads that cover only the outline of the visible pixels, when the picture has one
    // and drawing only it gives the same pixels; false otherwise (draw makeQuad's quad).
    // `count` may be 0: the texture rectangle shows nothing visible.
    bool makeTrimmedQuads(const Affine& nodeToWorld, Quad* out, size_t& count) const;

protected:
    Sprite() { anchor_ = {0.5f, 0.5f}; }
    ~Sprite() override;
    bool initWithTexture(Texture2D* texture);

private:
    // The texture rectangle in fractions of the picture (v = 0 its top row), which of its
    // edges shows at the top of the node, and the premultiplied colour.
    struct Mapping {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1, vTop = 0, vBottom = 1;
        Color4B color;
    };
    Mapping mapping() const;

    Texture2D* texture_ = nullptr;
    Rect rect_;
    BlendFunc blend_ = BlendFunc::premultiplied();
    bool flipY_ = false;
    bool backdrop_ = false;
};

}  // namespace engine
