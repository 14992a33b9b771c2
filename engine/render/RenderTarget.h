#pragma once

#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

class GLRenderer;

// An offscreen picture to draw into: a framebuffer object with a texture. While pushed on a
// renderer, window design coordinates (0..width, 0..height of its design size) map onto its
// pixels; pushing never clears, so strokes accumulate until clear(). Its texture is a normal
// Texture2D (flippedY, content size = design size) that a node can draw and retain.
//
// Without a renderer (graphics off) it keeps a CPU picture instead: clear() fills it and
// saveToFile() writes it, drawing into it does nothing.
class RenderTarget {
public:
    // Pixel size = design size × the renderer's screen pixels per design unit.
    RenderTarget(GLRenderer* renderer, Size designSize);
    RenderTarget(GLRenderer* renderer, Size designSize, int pixelsWide, int pixelsHigh);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // False when the GL objects could not be made (logged); drawing into it then does nothing.
    bool valid() const;
    Size designSize() const { return designSize_; }
    int pixelsWide() const { return texture_->pixelsWide(); }
    int pixelsHigh() const { return texture_->pixelsHigh(); }
    Texture2D* texture() const { return texture_.get(); }
    unsigned framebuffer() const;
    // The renderer it was made for and draws through; none without graphics or once that
    // renderer is gone.
    GLRenderer* renderer() const { return renderer_; }

    // Premultiplied colour; what was drawn before into this target is sent first.
    void clear(Color4F color);
    // Rows top-down, premultiplied.
    Image readPixels();
    // A PNG with straight alpha at `path`; a failure logs one line and returns false.
    bool saveToFile(const std::string& path);

    // Keeps the pixels in memory (before the context may be lost)...
    void saveContents();
    // ...and, once a context is current again, makes the GL objects anew if they died and
    // puts the kept pixels back (transparent when none were kept).
    void restoreContents();
    bool hasSavedContents() const { return saved_.has_value(); }

    // Where anything was drawn since it was last cleared transparent, in design units (an
    // empty rectangle when it is all transparent): showing only that costs less fill.
    Rect drawnArea() const { return drawn_; }

private:
    friend class GLRenderer;
    void create();
    bool attachFramebuffer();
    // The texture made off the render thread, once it is needed (waiting for it if it has
    // not come yet).
    void attachStorage();
    void releaseGL();
    void detachRenderer() { renderer_ = nullptr; }
    Image readGLRows();  // rows bottom-up, as GL stores them

    GLRenderer* renderer_;
    Size designSize_;
    RefPtr<Texture2D> texture_;
    unsigned framebuffer_ = 0, generation_ = 0;
    bool storagePending_ = false;
    std::optional<Image> saved_;  // rows bottom-up
    std::optional<Image> cpu_;    // the picture when there are no graphics
    Rect drawn_;                  // see drawnArea()
    void noteDrawn(const Rect& area);
};

}  // namespace engine
