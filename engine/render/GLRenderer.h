#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

// A rectangle of framebuffer pixels, origin bottom left as GL has it.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Viewport&) const = default;
};

// The OpenGL ES 2 renderer of every host. The host names the screen (the default framebuffer
// or an FBO of its own) and the part of it the design canvas fills; the canvas is stretched
// onto that viewport exactly. A GL context must be current while any method runs.
//
// A frame: beginFrame(), the scene draws through the Renderer interface, endFrame(), then
// the host swaps or reads back. Quads wait in a batch until the texture or the blend pair
// changes, or a scissor or target change or flush() needs them on the GPU.
class GLRenderer final : public Renderer {
public:
    explicit GLRenderer(Size designSize);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // False when the shaders did not build (already logged); nothing is drawn then.
    bool valid() const { return textured_.name() != 0 && colored_.name() != 0; }

    Size designSize() const { return designSize_; }
    void setDesignSize(Size size);
    // The screen: `framebuffer` (0 = the default one) of width × height pixels, with the
    // canvas in `viewport` (the whole framebuffer unless given).
    void setScreen(unsigned framebuffer, int width, int height);
    void setScreen(unsigned framebuffer, int width, int height, Viewport viewport);
    // The largest viewport of aspect aspectW:aspectH centred in width × height (letterbox).
    static Viewport fitAspect(int width, int height, int aspectW, int aspectH);
    const Viewport& viewport() const { return screen_.viewport; }
    int screenWidth() const { return screen_.width; }
    int screenHeight() const { return screen_.height; }
    // Screen pixels per design unit in x and y; render targets size themselves by it.
    Vec2 pixelsPerDesignUnit() const;
    // Premultiplied; the bars outside the viewport are cleared to black.
    void setClearColor(Color4F color) { clearColor_ = color; }
    // Draws into the bars outside the viewport: `quads` in the screen's pixels, origin bottom
    // left (whatever falls inside the viewport is clipped away).
    void drawBeside(const Texture2D* texture, const Quad* quads, size_t count);

    // Binds and clears the screen, resets the frame's counters and the GL state the renderer
    // relies on (a host may have touched it).
    void beginFrame();
    // Sends what is batched; targets or scissors still pushed are popped with one log line.
    void endFrame();
    // Hands what was sent to the GPU at once, so it draws while this thread waits for other work.
    void startDrawing();

    void drawQuads(const Texture2D* texture, BlendFunc blend, const Quad* quads,
                   size_t count) override;
    void pushScissor(const Rect& windowRect) override;
    void popScissor() override;
    void pushTarget(RenderTarget& target) override;
    void popTarget() override;
    void flush() override;

    // Draw calls, texture binds and quads sent since the last beginFrame() or resetStats().
    unsigned drawCalls() const { return drawCalls_; }
    unsigned textureBinds() const { return textureBinds_; }
    size_t quadsDrawn() const { return quadsDrawn_; }
    // Pixels the quads covered (render targets' included) per pixel of the screen's viewport:
    // the fill a frame costs, 1 when every pixel is drawn once.
    double overdraw() const;
    void resetStats() { drawCalls_ = 0, textureBinds_ = 0, quadsDrawn_ = 0, pixelsFilled_ = 0; }
    // Told of every drawQuads call that draws: its texture (null: solid colour) and the
    // pixels it fills, in drawing order (tools that study what a screen draws; unset in the
    // game).
    using DrawObserver = std::function<void(const Texture2D* texture, double pixels)>;
    void setDrawObserver(DrawObserver observer) { drawObserver_ = std::move(observer); }
    // For comparison only: every quad becomes a draw call of its own.
    void setOneDrawCallPerQuad(bool on) { oneCallPerQuad_ = on; }
    // False while nobody sees or reads the screen's pixels (a runner between screenshots):
    // the screen is then not rasterised, though every GL call is still made and render
    // targets are drawn in full, so the game runs exactly as it would.
    void setScreenSeen(bool seen);

    // The whole screen framebuffer, rows top-down, opaque as a display shows it.
    Image readScreen();

    // Where render targets may get their pixels made off the render thread: `request` takes
    // a target's texture (true: its GL texture comes later, transparent), `finish` waits for
    // all that was asked for. Unset, a target makes its texture at once.
    void setBlankStorage(std::function<bool(Texture2D*)> request, std::function<void()> finish) {
        requestBlank_ = std::move(request);
        finishBlanks_ = std::move(finish);
    }

    // Context loss. On entering background, while the old context still works: saveTargets()
    // keeps every render target's pixels in memory. Once a new context is current:
    // contextRecreated() forgets the dead GL names, builds the renderer's objects again and
    // restores every render target; then TextureCache::reloadAllTextures() and setScreen()
    // with the new surface. Returns valid().
    void saveTargets();
    bool contextRecreated();

private:
    friend class RenderTarget;
    // A place drawing goes to: the screen or a render target.
    struct Surface {
        RenderTarget* target = nullptr;  // null: the screen
        unsigned framebuffer = 0;
        int width = 0, height = 0;  // framebuffer pixels
        Viewport viewport;
        Size design;             // design units mapped onto the viewport
        size_t scissorBase = 0;  // scissors below this belong to an outer surface
    };

    void addTarget(RenderTarget* target);
    void removeTarget(RenderTarget* target);
    Surface& current() { return surfaces_.empty() ? screen_ : surfaces_.back(); }
    Surface surfaceFor(RenderTarget& target) const;
    void bindSurface(const Surface& surface);
    void applyScissor();
    void resetState();
    bool createObjects();
    void releaseObjects();
    void useProgram(const ShaderProgram& program);
    void drawBatch();

    Size designSize_;
    Surface screen_;
    std::vector<Surface> surfaces_;  // pushed targets, innermost last
    std::vector<Rect> scissors_;     // design-space clips, already intersected
    std::vector<RenderTarget*> targets_;
    Color4F clearColor_{0, 0, 0, 1};

    ShaderProgram textured_, colored_;
    unsigned vertexBuffer_ = 0, indexBuffer_ = 0, buffersGeneration_ = 0;
    size_t vertexCapacity_ = 0;  // quads the vertex buffer holds
    float projection_[4] = {};
    bool projectionDirty_[2] = {true, true};
    unsigned usedProgram_ = 0;
    BlendFunc blend_{};
    bool surfaceUsable_ = true;

    std::vector<Quad> pending_;
    unsigned pendingTexture_ = 0;
    BlendFunc pendingBlend_{};
    bool oneCallPerQuad_ = false;
    bool screenSeen_ = true;
    DrawObserver drawObserver_;
    std::function<bool(Texture2D*)> requestBlank_;
    std::function<void()> finishBlanks_;
    double pixelsFilled_ = 0;
    unsigned drawCalls_ = 0;
    unsigned textureBinds_ = 0;
    size_t quadsDrawn_ = 0;
};

}  // namespace engine
