#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GLGeneration.h"
#include "engine/render/TextureOutline.h"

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
    // A frame of an atlas draws with its page's.
    unsigned glName() const {
        if (page_) return page_->glName();
        return generation_ == GLGeneration::current() ? glName_ : 0;
    }
    // The atlas page a frame sits on (null for a texture of its own).
    const Texture2D* page() const { return page_; }
    // A coordinate of this picture (0..1 across it) as a coordinate of what glName() holds.
    float pageU(float u) const { return u0_ + u * du_; }
    float pageV(float v) const { return v0_ + v * dv_; }
    // True when the first row in GL memory is the bottom of the picture (render targets):
    // a node drawing it swaps the v coordinates of its top and bottom edges.
    bool flippedY() const { return flippedY_; }
    // The polygon around the visible pixels, when the asset build made one for this picture
    // at its present size; null otherwise (the picture draws whole).
    const TextureOutline* outline() const {
        return outline_.fits(width_, height_) ? &outline_ : nullptr;
    }

protected:
    friend class TextureCache;
    friend class RenderTarget;
    Texture2D(std::string file, int width, int height)
        : file_(std::move(file)),
          width_(width),
          height_(height),
          contentSize_(float(width), float(height)) {}
    ~Texture2D() override;

    // Makes this texture the frame at pixel rectangle `frame` of `page` (retained).
    void setPage(Texture2D* page, const Rect& frame);

    void setOutline(const TextureOutline& outline) { outline_ = outline; }

    // Puts `pixels` (premultiplied RGBA rows in GL order, or null for undefined content) on
    // the GPU at the texture's size, reusing the GL name when it is still alive. Leaves the
    // caller's texture binding as it was.
    bool upload(const void* pixels);
    bool upload(const Image& image);
    // Rows [firstRow, firstRow + rows) of `image` into the GL texture made by upload(nullptr).
    bool uploadRows(const Image& image, int firstRow, int rows);
    // Takes a GL texture made for this picture by a context sharing the current one.
    void adoptGL(unsigned name);
    // Deletes the GL texture if it belongs to the current context, forgets it otherwise.
    void releaseGL();

    std::string file_;
    int width_ = 0, height_ = 0;
    Size contentSize_;
    unsigned glName_ = 0;
    unsigned generation_ = 0;
    bool flippedY_ = false;
    Texture2D* page_ = nullptr;
    float u0_ = 0, v0_ = 0, du_ = 1, dv_ = 1;
    TextureOutline outline_;
};

}  // namespace engine
