#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {

// A picture cut into nine parts by its cap insets (the centre rectangle, in image pixels from
// the top left). A new content size stretches the middle row and column; the corners keep
// their size.
class NineSliceSprite : public Sprite {
public:
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets);
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    const Rect& capInsets() const { return insets_; }
    const char* kind() const override { return "nine-slice"; }

protected:
    explicit NineSliceSprite(const Rect& insets) : insets_(insets) {}

private:
    Rect insets_;
};

}  // namespace engine
