#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GLGeneration.h"

namespace engine {

class Image;

// A picture the renderer can draw: its identity (the file it came from) and pixel size are
// known even without a GL context, so logic tests and the headless trace work without one.
// Made only by the texture cache and by render targets, which keep the GL side up to date.
class Texture2D : public Ref {
public:
    const std::string& file() const { return file_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // One texture pixel is one design unit, except for a render target's texture, whose
    // content size is the target's design size whatever its pixel size.
    Size contentSize() const { return contentSize_; }
    // GL texture name; 0 while the pixels are not on the GPU, or not on the current context's.
    unsigned glName() const { return generation_ == GLGeneration::current() ? glName_ : 0; }
    // True when the first row in GL memory is the bottom of the picture (render targets):
    // a node drawing it swaps the v coordinates of its top and bottom edges.
    bool flippedY() const { return flippedY_; }

protected:
    friend class TextureCache;
    friend class RenderTarget;
    Texture2D(std::string file, int width, int height)
        : file_(std::move(file)),
          width_(width),
          height_(height),
          contentSize_(float(width), float(height)) {}
    ~Texture2D() override;

    // Puts `pixels` (premultiplied RGBA rows in GL order, or null for undefined content) on
    // the GPU at the texture's size, reusing the GL name when it is still alive. Leaves the
    // caller's texture binding as it was.
    bool upload(const void* pixels);
    bool upload(const Image& image);
    // Deletes the GL texture if it belongs to the current context, forgets it otherwise.
    void releaseGL();

    std::string file_;
    int width_ = 0, height_ = 0;
    Size contentSize_;
    unsigned glName_ = 0;
    unsigned generation_ = 0;
    bool flippedY_ = false;
};

}  // namespace engine
