#pragma once

#include <string>

namespace headless {

// An OpenGL ES 2 context on EGL's surfaceless platform (Mesa llvmpipe without a GPU), made
// current on construction, with an offscreen framebuffer of the window's pixel size to serve
// as the screen. Destruction frees the framebuffer and the context: that is a context loss.
class EglContext {
public:
    EglContext(int width, int height);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // False when EGL, the platform or the context is unavailable; error() says why in one line.
    bool valid() const { return context_ != nullptr && framebuffer_ != 0; }
    const std::string& error() const { return error_; }

    // The screen framebuffer and its size in pixels.
    unsigned framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The GL_RENDERER string, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string rendererName() const;

    bool makeCurrent();

private:
    bool fail(std::string why);
    bool createDisplay();
    bool createContext();
    bool createFramebuffer();

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0, colorTexture_ = 0;
    int width_, height_;
    std::string error_;
};

}  // namespace headless
