#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

class RenderTarget;
class Sprite;

// An offscreen picture that is also a node showing itself. Between begin() and end(), nodes
// drawn with drawNode() land in it in window coordinates; begin() does not clear, so strokes
// add up. Its centre is its position. Without graphics it still saves a (cleared) picture.
class RenderTexture : public Node {
public:
    // Width and height in window units; the picture has the screen's pixels per unit.
    static RenderTexture* create(int width, int height);
    // The same window units on a picture of the given pixel size, whatever the screen's.
    static RenderTexture* create(int width, int height, int pixelsWide, int pixelsHigh);

    void begin();
    // Draws the node and its children as they would appear on a screen of this size.
    void drawNode(Node& node);
    void end();
    void clear(Color4F color);
    void clear(float r, float g, float b, float a) { clear(Color4F{r, g, b, a}); }
    // A PNG of that name in the writable directory; false (and one log line) on failure.
    bool saveToFile(const std::string& name);

    Sprite* sprite() const { return sprite_; }
    RenderTarget& target() const { return *target_; }
    const char* kind() const override { return "render-texture"; }
    // Shows only the part of the picture anything was drawn into: the rest is transparent,
    // and a mostly empty paint layer over the whole face would cost its whole fill.
    void visit(Renderer& renderer, const Affine& parentToWorld) override;

protected:
    explicit RenderTexture(std::unique_ptr<RenderTarget> target);
    ~RenderTexture() override;

private:
    std::unique_ptr<RenderTarget> target_;
    Sprite* sprite_ = nullptr;
    bool drawing_ = false;
};

}  // namespace engine
