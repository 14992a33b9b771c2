/*
 * Creates the page's WebGL context and keeps the canvas size, the device's pixels and the
 * director's view in step. The browser's resize and orientation callbacks only set a flag;
 * fitIfChanged() acts on it through fit(), which measures the page and stores the resulting sizes
 * and insets. toView() maps with those stored values, so it needs a fit() first. The callbacks
 * hold a raw pointer to the object, which therefore has to stay in place until its destructor
 * unregisters them.
 */
#include "hosts/web/CanvasSurface.h"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>

#include "engine/director/Director.h"

extern "C" void salon_page_size(double* width, double* height, double* ratio);
extern "C" void salon_page_safe_insets(double* top, double* right, double* bottom, double* left);

namespace web {

namespace {
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;
}  // namespace

CanvasSurface::CanvasSurface(const char* selector, bool keepFrame, int newestWebGL)
    : selector_(selector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = true;
    attributes.preserveDrawingBuffer = keepFrame;
    attributes.minorVersion = 0;
    // The engine draws with OpenGL ES 2 alone; enabling every extension the browser has
    // costs the start tens of milliseconds.
    attributes.enableExtensionsByDefault = false;
    // Goes down a version only while creation fails: 2 tries WebGL 2 and then 1, while 1 makes a
    // single attempt.
    for (int version = std::clamp(newestWebGL, 1, 2); version >= 1 && context_ <= 0; --version) {
        attributes.majorVersion = version;
        context_ = emscripten_webgl_create_context(selector, &attributes);
        version_ = version;
    }
    if (context_ <= 0) {
        error_ = "the browser gives no WebGL context (error " + std::to_string(context_) + ")";
        // A failure may leave a negative code here. Zero tells the destructor that there is no
        // context to destroy and no callback to remove.
        context_ = 0;
        version_ = 0;
        return;
    }
    emscripten_webgl_make_context_current(context_);
    emscripten_set_resize_callback(kWindow, this, false, onResize);
    // Not every browser has it; a turn resizes the window there too.
    emscripten_set_orientationchange_callback(this, false, onOrientation);
}

CanvasSurface::~CanvasSurface() {
    if (!context_) return;
    emscripten_set_resize_callback(kWindow, nullptr, false, nullptr);
    emscripten_set_orientationchange_callback(nullptr, false, nullptr);
    emscripten_webgl_destroy_context(context_);
}

EM_BOOL CanvasSurface::onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<CanvasSurface*>(self)->changed_ = true;
    return false;
}

EM_BOOL CanvasSurface::onOrientation(int, const EmscriptenOrientationChangeEvent*, void* self) {
    static_cast<CanvasSurface*>(self)->changed_ = true;
    return false;
}

void CanvasSurface::setFixedSize(int width, int height) {
    fixedWidth_ = width;
    fixedHeight_ = height;
}

bool CanvasSurface::fitIfChanged() {
    // changed_ starts out true, so the first call fits whatever the ratio.
    if (!changed_ && emscripten_get_device_pixel_ratio() == ratio_) return false;
    return fit();
}

bool CanvasSurface::fit() {
    double windowWidth = 0, windowHeight = 0, ratio = 1;
    salon_page_size(&windowWidth, &windowHeight, &ratio);
    changed_ = false;
    ratio_ = ratio;
    double cssWidth = windowWidth, cssHeight = windowHeight;
    double top = 0, right = 0, bottom = 0, left = 0;
    // With a fixed size the insets stay 0, and the game's frame is the whole canvas.
    if (fixedWidth_ <= 0) salon_page_safe_insets(&top, &right, &bottom, &left);
    if (fixedWidth_ > 0) {
        // As large as fits, keeping the fixed size's own shape.
        double scale = std::min(windowWidth / fixedWidth_, windowHeight / fixedHeight_);
        // A fixed 480x800 in a 1000x400 window gets the scale min(2.08, 0.5) = 0.5 and is shown at
        // 240x400 CSS pixels, while the canvas keeps its 480x800 pixels.
        cssWidth = fixedWidth_ * scale;
        cssHeight = fixedHeight_ * scale;
    }
    // At least 1, because toView() divides by these.
    cssWidth_ = std::max(1.0, cssWidth);
    cssHeight_ = std::max(1.0, cssHeight);
    emscripten_set_element_css_size(selector_.c_str(), cssWidth_, cssHeight_);
    // Without a fixed size, 360 CSS pixels at a ratio of 2.625 become 945 canvas pixels.
    int width = fixedWidth_ > 0 ? fixedWidth_ : std::max(1, int(std::lround(cssWidth_ * ratio)));
    int height = fixedWidth_ > 0 ? fixedHeight_ : std::max(1, int(std::lround(cssHeight_ * ratio)));
    auto px = [&](double css) { return std::max(0, int(std::lround(css * ratio))); };
    int insetLeft = px(left), insetTop = px(top), insetRight = px(right), insetBottom = px(bottom);
    // Insets that take half of either dimension are all dropped, on both axes, which also keeps
    // the frame at least one pixel wide and high.
    if (insetLeft + insetRight >= width / 2 || insetTop + insetBottom >= height / 2)
        insetLeft = insetTop = insetRight = insetBottom = 0;  // not a safe area anyone draws
    // The CSS size is already applied by now, so a fixed canvas can be rescaled without going
    // further. Setting the canvas's pixel size clears its content, so that is left to real
    // changes, of the insets as well as of the size.
    if (width == width_ && height == height_ && insetLeft == insetLeft_ && insetTop == insetTop_ &&
        insetRight == insetRight_ && insetBottom == insetBottom_)
        return false;
    width_ = width;
    height_ = height;
    insetLeft_ = insetLeft, insetTop_ = insetTop, insetRight_ = insetRight;
    insetBottom_ = insetBottom;
    emscripten_set_canvas_element_size(selector_.c_str(), width_, height_);
    engine::Director& director = engine::Director::instance();
    int frameWidth = width_ - insetLeft_ - insetRight_,
        frameHeight = height_ - insetTop_ - insetBottom_;
    director.sharedView().setFrameSize(float(frameWidth), float(frameHeight));
    // GL counts rows from the bottom, so the frame's offset is the bottom inset here, while
    // toView() counts from the top and takes off the top one.
    director.setScreen(0, width_, height_, insetLeft_, insetBottom_, frameWidth, frameHeight);
    return true;
}

// On a canvas 1080 pixels wide, shown at 360 CSS pixels with a left inset of 30, cssX 100 gives
// 300 - 30 = 270. A point inside the left or top inset comes out negative.
engine::Vec2 CanvasSurface::toView(double cssX, double cssY) const {
    return {float(cssX * width_ / cssWidth_ - insetLeft_),
            float(cssY * height_ / cssHeight_ - insetTop_)};
}

}  // namespace web
