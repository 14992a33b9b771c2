#pragma once

#include <emscripten/html5.h>

#include <string>

#include "engine/base/Geometry.h"

namespace web {

// The page's canvas and its WebGL context: WebGL 2 where the browser gives it, else WebGL 1
// (the renderer needs only what both have), so older tablets play too. The canvas fills the
// window, its pixels the device's, so it is sharp on a phone; the game's frame is the part of
// it inside the safe area (clear of a notch or rounded corners), and the engine fits the game
// into that at any shape, the screen's own background around it. A fixed pixel size (for
// replays and tests) keeps the canvas at that size, scaled by CSS to fit.
class CanvasSurface {
public:
    // `keepFrame`: the frame drawn last stays readable after the browser shows it (a replay's
    // screenshots read it; otherwise the browser clears it for speed). `newestWebGL` is the
    // newest version to try (1 forces WebGL 1).
    CanvasSurface(const char* selector, bool keepFrame, int newestWebGL);
    ~CanvasSurface();
    CanvasSurface(const CanvasSurface&) = delete;
    CanvasSurface& operator=(const CanvasSurface&) = delete;

    bool valid() const { return context_ > 0; }
    int webglVersion() const { return version_; }
    // True from the moment the context is gone, before the browser's event says so.
    bool lost() const { return context_ > 0 && emscripten_is_webgl_context_lost(context_); }
    const std::string& error() const { return error_; }
    void setFixedSize(int width, int height);
    // Sizes the canvas for the window as it is now and tells the director. True when the
    // pixel size changed.
    bool fit();
    // fit() only when the window was resized or turned, or its pixel ratio changed (a zoom,
    // a move to another screen) since the last fit: cheap enough for every frame.
    bool fitIfChanged();
    int width() const { return width_; }
    int height() const { return height_; }
    // From CSS pixels relative to the canvas to the game's view pixels.
    engine::Vec2 toView(double cssX, double cssY) const;
    const char* selector() const { return selector_.c_str(); }

private:
    static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* self);
    static EM_BOOL onOrientation(int, const EmscriptenOrientationChangeEvent*, void* self);

    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::string error_;
    int version_ = 0;
    int fixedWidth_ = 0, fixedHeight_ = 0;
    int width_ = 0, height_ = 0;
    double cssWidth_ = 1, cssHeight_ = 1;
    int insetLeft_ = 0, insetTop_ = 0, insetRight_ = 0, insetBottom_ = 0;  // canvas pixels
    double ratio_ = 0;  // the device pixel ratio of the last fit
    bool changed_ = true;
};

}  // namespace web
