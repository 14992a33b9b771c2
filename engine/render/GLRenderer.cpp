/*
 * Collects textured or solid quads into one batch and sends it to OpenGL ES 2 when the texture,
 * blend or destination changes. drawQuads() culls and queues; drawBatch() picks a program, uploads
 * vertices and draws with a fixed index buffer. Pending quads carry no surface or clip, so
 * whatever changes those must flush first, then rebind. The surface and scissor stacks decide
 * where drawing goes, with the screen beneath them. Blend, program and projection are shadowed to
 * skip redundant GL calls, and resetState() brings those shadows back in line with GL.
 */
#include "engine/render/GLRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/render/GLGeneration.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// 16-bit indices reach 65536 vertices: this many quads per draw call at most.
constexpr size_t kMaxQuadsPerDraw = 16384;
// A vertex is two position floats, two texture floats and four colour bytes: 8 + 8 + 4 = 20.
// Padding would shift every later vertex, because whole quads are copied into the buffer.
static_assert(sizeof(Quad) == 4 * 20, "the vertex layout below assumes packed quads");

// u_projection packs the scale in xy and the offset in zw, enough for an axis-aligned canvas
// without a matrix. Both programs share this shader, so one attribute layout serves both.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
})";

// Texture coordinates of large atlases need more than mediump's 10 bits where it exists.
const char* const kTexturedFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
})";

const char* const kColoredFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
})";

// Disjoint rectangles give a zero size, never a negative one: spans 0..10 and 20..30 yield x0 =
// 20, x1 = 10 and width 0.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Looks at all four corners because a rotated or mirrored quad may have any of them at an extreme.
Rect Bounds(const Quad& q) {
    float x0 = std::min({q.bl.x, q.br.x, q.tl.x, q.tr.x});
    float x1 = std::max({q.bl.x, q.br.x, q.tl.x, q.tr.x});
    float y0 = std::min({q.bl.y, q.br.y, q.tl.y, q.tr.y});
    float y1 = std::max({q.bl.y, q.br.y, q.tl.y, q.tr.y});
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// The design area of a quad that falls inside `shown`: its own area, cut by the share of its
// bounding box outside (exact for the upright quads nearly all sprites are).
double ShownArea(const Quad& q, const Rect& shown) {
    // Half the cross product of the two diagonals, which also holds for rotated quads. An upright
    // 10 × 4 quad gives 0.5 × (10 × 4 + 10 × 4) = 40.
    double area = 0.5 * std::abs((q.br.x - q.tl.x) * (q.tr.y - q.bl.y) -
                                 (q.tr.x - q.bl.x) * (q.br.y - q.tl.y));
    Rect box = Bounds(q), in = intersect(box, shown);
    double boxArea = double(box.size.width) * box.size.height;
    // A quad collapsed to a line has no box area, so this also keeps the division below from
    // dividing by zero.
    if (boxArea <= 0 || in.size.width <= 0 || in.size.height <= 0) return 0;
    return area * (double(in.size.width) * in.size.height / boxArea);
}

}  // namespace

GLRenderer::GLRenderer(Size designSize) : designSize_(designSize) {
    surfaces_.reserve(8);
    scissors_.reserve(16);
    pending_.reserve(1024);
    // resetState() points the attributes into the vertex buffer, so it runs only once the buffers
    // exist.
    if (createObjects()) resetState();
}

GLRenderer::~GLRenderer() {
    // Targets can outlive the renderer and must drop their link to it first. detachRenderer() must
    // not call removeTarget(), which would erase from the list being walked.
    for (RenderTarget* target : targets_) target->detachRenderer();
    releaseObjects();
}

void GLRenderer::setDesignSize(Size size) {
    // Waiting quads are in the old design units and must go out under the old projection.
    flush();
    designSize_ = size;
    screen_.design = size;
    // While a target is pushed, only the stored screen changes; popTarget() binds it later with
    // the new values.
    if (surfaces_.empty()) bindSurface(screen_);
}

void GLRenderer::setScreen(unsigned framebuffer, int width, int height) {
    setScreen(framebuffer, width, height, Viewport{0, 0, width, height});
}

void GLRenderer::setScreen(unsigned framebuffer, int width, int height, Viewport viewport) {
    flush();
    screen_.framebuffer = framebuffer;
    screen_.width = width;
    screen_.height = height;
    screen_.viewport = viewport;
    screen_.design = designSize_;
    if (surfaces_.empty()) bindSurface(screen_);
}

Viewport GLRenderer::fitAspect(int width, int height, int aspectW, int aspectH) {
    if (width <= 0 || height <= 0 || aspectW <= 0 || aspectH <= 0) return {0, 0, width, height};
    // Compare in integers: width / height against aspectW / aspectH.
    int w = width, h = height;
    // Cross-multiplying in 64 bits avoids rounding and overflow. For 1920 × 1080 at 4:3, 5760 >
    // 4320, so the width shrinks to 1080 × 4 / 3 = 1440 and x becomes 240. An exact match takes
    // the other branch and keeps the full height.
    if (int64_t(width) * aspectH > int64_t(height) * aspectW) {
        w = int(int64_t(height) * aspectW / aspectH);
    } else {
        h = int(int64_t(width) * aspectH / aspectW);
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
}

Vec2 GLRenderer::pixelsPerDesignUnit() const {
    if (designSize_.width <= 0 || designSize_.height <= 0) return {1, 1};
    return {screen_.viewport.width / designSize_.width,
            screen_.viewport.height / designSize_.height};
}

// Leaves no program in use and the attributes unset, so a successful call must be followed by
// resetState(). On a failed build it returns before making any buffers.
bool GLRenderer::createObjects() {
    bool built = textured_.build("textured quad", kVertexShader, kTexturedFragmentShader) &&
                 colored_.build("colour quad", kVertexShader, kColoredFragmentShader);
    if (!built) return false;
    glUseProgram(textured_.name());
    // A uniform is set on the program in use, hence the glUseProgram before it. Unit 0 matches the
    // active texture unit resetState() selects.
    glUniform1i(textured_.textureLocation(), 0);
    glUseProgram(0);

    // Every quad is two triangles over its four corners bl, br, tl, tr.
    std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
    for (size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        // The last quad starts at 16383 × 4 = 65532 and its fourth corner is 65535, the largest
        // value a GLushort holds.
        GLushort v = GLushort(q * 4);
        GLushort* i = &indices[q * 6];
        // Quad 1 becomes 4, 5, 6 and 6, 5, 7: both triangles share the br–tl diagonal and wind the
        // same way.
        i[0] = v, i[1] = GLushort(v + 1), i[2] = GLushort(v + 2);
        i[3] = GLushort(v + 2), i[4] = GLushort(v + 1), i[5] = GLushort(v + 3);
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    buffersGeneration_ = GLGeneration::current();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    vertexCapacity_ = 1024;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity_ * sizeof(Quad)), nullptr,
                 GL_STREAM_DRAW);
    return true;
}

void GLRenderer::releaseObjects() {
    textured_.release();
    colored_.release();
    // After a context loss these numbers may name someone else's buffers in the new context, so
    // they are only zeroed.
    if (buffersGeneration_ == GLGeneration::current()) {
        if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
        if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    }
    vertexBuffer_ = indexBuffer_ = 0;
}

void GLRenderer::resetState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DITHER);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    // Shadow and GL are set together; drawBatch() skips glBlendFunc when the shadow already
    // matches.
    blend_ = BlendFunc::premultiplied();
    glBlendFunc(blend_.src, blend_.dst);
    glActiveTexture(GL_TEXTURE0);
    // Must precede the attribute pointers: glVertexAttribPointer records whichever array buffer is
    // bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(ShaderProgram::kPosition);
    glEnableVertexAttribArray(ShaderProgram::kTexCoord);
    glEnableVertexAttribArray(ShaderProgram::kColor);
    const GLsizei stride = sizeof(QuadVertex);
    glVertexAttribPointer(ShaderProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, x)));
    glVertexAttribPointer(ShaderProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, u)));
    // Normalised, so colour bytes 0..255 reach the shader as 0..1.
    glVertexAttribPointer(ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    // Zero matches no built program, so the next batch calls glUseProgram whatever was left bound.
    usedProgram_ = 0;
    projectionDirty_[0] = projectionDirty_[1] = true;
}

void GLRenderer::bindSurface(const Surface& surface) {
    unsigned framebuffer = surface.target ? surface.target->framebuffer() : surface.framebuffer;
    // A target without a framebuffer reports 0, which is the default framebuffer. drawQuads()
    // checks this flag so that the target's content does not land there.
    surfaceUsable_ = !surface.target || framebuffer != 0;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const Viewport& v = surface.viewport;
    glViewport(v.x, v.y, v.width, v.height);
    float w = surface.design.width > 0 ? surface.design.width : 1;
    float h = surface.design.height > 0 ? surface.design.height : 1;
    // Maps 0..w to -1..1: with a width of 1024, x = 512 gives 512 × 2 / 1024 - 1 = 0.
    projection_[0] = 2 / w, projection_[1] = 2 / h, projection_[2] = -1, projection_[3] = -1;
    projectionDirty_[0] = projectionDirty_[1] = true;
    // Reads current(), not the argument, so the surface stack must already be up to date when
    // bindSurface() is called.
    applyScissor();
}

void GLRenderer::setScreenSeen(bool seen) {
    if (seen == screenSeen_) return;
    // Quads already waiting were drawn under the old setting and go out under it.
    flush();
    screenSeen_ = seen;
    applyScissor();
}

void GLRenderer::applyScissor() {
    const Surface& surface = current();
    if (!surface.target && !screenSeen_) {  // an empty clip: the rasteriser skips it all
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
        return;
    }
    // Only clips above the base belong to this surface. A target pushed under two clips has base
    // 2, so it is unclipped until a third is pushed.
    if (scissors_.size() <= surface.scissorBase) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Edges round like the rasteriser's pixel centres, so a clip and a quad with the same
    // edges cover the same pixels.
    const Rect& r = scissors_.back();
    const Viewport& v = surface.viewport;
    float sx = surface.design.width > 0 ? v.width / surface.design.width : 1;
    float sy = surface.design.height > 0 ? v.height / surface.design.height : 1;
    // Edges are rounded, not the width, so neighbouring clips meet without a gap. At scale 1,
    // 10.4..20.6 becomes 10..21, the 11 pixels whose centres lie inside.
    long x0 = std::lround(r.minX() * sx), x1 = std::lround(r.maxX() * sx);
    long y0 = std::lround(r.minY() * sy), y1 = std::lround(r.maxY() * sy);
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(v.x + x0), GLint(v.y + y0), GLsizei(std::max(0L, x1 - x0)),
              GLsizei(std::max(0L, y1 - y0)));
}

void GLRenderer::beginFrame() {
    resetState();
    flush();  // whatever was drawn between frames still goes where it was meant to
    resetStats();
    if (!surfaces_.empty() || !scissors_.empty()) {
        warn("renderer: a frame began with %zu render targets and %zu clips still pushed",
             surfaces_.size(), scissors_.size());
        surfaces_.clear();
        scissors_.clear();
    }
    bindSurface(screen_);
    // bindSurface() has left an empty scissor on the unseen screen, and the clears below would end
    // by switching it off.
    if (!screenSeen_) return;
    const Viewport& v = screen_.viewport;
    if (v.x != 0 || v.y != 0 || v.width != screen_.width || v.height != screen_.height) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // glClear ignores the viewport; only the scissor keeps the canvas colour out of the black
        // bars.
        glEnable(GL_SCISSOR_TEST);
        glScissor(v.x, v.y, v.width, v.height);
    }
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void GLRenderer::endFrame() {
    flush();
    if (!surfaces_.empty() || !scissors_.empty()) {
        warn("renderer: a frame ended with %zu render targets and %zu clips still pushed",
             surfaces_.size(), scissors_.size());
        surfaces_.clear();
        scissors_.clear();
        bindSurface(screen_);
    }
}

void GLRenderer::drawQuads(const Texture2D* texture, BlendFunc blend, const Quad* quads,
                           size_t count) {
    if (count == 0 || !surfaceUsable_) return;
    unsigned name = 0;
    if (texture) {
        name = texture->glName();
        if (name == 0) return;  // not on the GPU: nothing to show
    }
    // A quad wholly outside what can show (the surface, or the clip on it) is dropped before it
    // can break a batch: parked strips and sprites off screen cost no draw call.
    const Surface& surface = current();
    Rect shown(0, 0, surface.design.width, surface.design.height);
    if (scissors_.size() > surface.scissorBase) shown = intersect(shown, scissors_.back());
    // An eraser has nothing to take where a target is still transparent: a stroke's stamps
    // off the painted part (a finger's long first move from the panel) cost no fill.
    const bool erasing = surface.target && blend.onlyTakesAway();
    if (erasing) {
        shown = intersect(shown, surface.target->drawnArea());
        if (shown.size.width <= 0 || shown.size.height <= 0) return;
    }
    // Strict comparisons: a quad that merely touches the edge of the shown area counts as outside.
    auto visible = [&](const Quad& q) {
        Rect b = Bounds(q);
        return b.maxX() > shown.minX() && b.minX() < shown.maxX() && b.maxY() > shown.minY() &&
               b.minY() < shown.maxY();
    };
    size_t first = 0;
    while (first < count && !visible(quads[first])) ++first;
    if (first == count) return;
    // Must run before the two assignments below, since drawBatch() reads the texture and blend of
    // the quads already waiting.
    if (!pending_.empty() && (name != pendingTexture_ || !(blend == pendingBlend_))) drawBatch();
    pendingTexture_ = name;
    pendingBlend_ = blend;
    // Design units to the surface's pixels, for the fill each quad costs.
    double pixelsPerUnit = surface.design.width > 0
                               ? double(surface.viewport.width) * surface.viewport.height /
                                     (double(surface.design.width) * surface.design.height)
                               : 0;
    double filledBefore = pixelsFilled_;
    for (size_t i = first; i < count; ++i) {
        if (i > first && !visible(quads[i])) continue;
        // With a 1024 × 768 design on 2048 × 1536 pixels, a unit of area is 4 pixels, so a 10 × 10
        // sprite half off screen adds 50 × 4 = 200.
        pixelsFilled_ += ShownArea(quads[i], shown) * pixelsPerUnit;
        // The bounding box is never smaller than the quad's visible part, so a rotated quad
        // reports too much rather than too little.
        if (surface.target && !erasing)
            surface.target->noteDrawn(intersect(Bounds(quads[i]), shown));
        pending_.push_back(quads[i]);
        if (oneCallPerQuad_) drawBatch();
    }
    if (drawObserver_) drawObserver_(texture, pixelsFilled_ - filledBefore);
}

void GLRenderer::flush() { drawBatch(); }

void GLRenderer::drawBeside(const Texture2D* texture, const Quad* quads, size_t count) {
    if (!surfaces_.empty() || count == 0) return;
    flush();
    Surface canvas = screen_;
    screen_.viewport = {0, 0, screen_.width, screen_.height};
    // One design unit becomes one framebuffer pixel while these quads are drawn.
    screen_.design = {float(screen_.width), float(screen_.height)};
    bindSurface(screen_);
    drawQuads(texture, BlendFunc::premultiplied(), quads, count);
    // The quads must leave the batch before the canvas mapping returns, or they would be drawn in
    // design units.
    flush();
    screen_ = canvas;
    bindSurface(screen_);
}

void GLRenderer::startDrawing() {
    drawBatch();
    // Unlike glFinish, this does not wait for the drawing to complete.
    glFlush();
}

double GLRenderer::overdraw() const {
    double screen = double(screen_.viewport.width) * screen_.viewport.height;
    return screen > 0 ? pixelsFilled_ / screen : 0;
}

void GLRenderer::useProgram(const ShaderProgram& program) {
    if (program.name() != usedProgram_) {
        usedProgram_ = program.name();
        glUseProgram(usedProgram_);
    }
    // Uniforms belong to a program, so each has its own dirty flag; a projection change reaches
    // the second program when it is next used.
    int slot = &program == &textured_ ? 0 : 1;
    if (projectionDirty_[slot]) {
        glUniform4fv(program.projectionLocation(), 1, projection_);
        projectionDirty_[slot] = false;
    }
}

void GLRenderer::drawBatch() {
    if (pending_.empty()) return;
    if (!valid()) {
        // Without programs nothing can be drawn, and keeping the quads would let the batch grow
        // without end.
        pending_.clear();
        return;
    }
    useProgram(pendingTexture_ ? textured_ : colored_);
    if (pendingTexture_) {
        glBindTexture(GL_TEXTURE_2D, pendingTexture_);
        ++textureBinds_;
    }
    if (!(pendingBlend_ == blend_)) {
        blend_ = pendingBlend_;
        glBlendFunc(blend_.src, blend_.dst);
    }
    for (size_t done = 0; done < pending_.size();) {
        // A batch of 20000 quads goes out as 16384 and then 3616. Each part is written at the
        // buffer's start, so the same indices from 0 fit both.
        size_t n = std::min(kMaxQuadsPerDraw, pending_.size() - done);
        // One store, rewritten for every draw and grown only when a batch outgrows it. Mesa
        // takes the vertices at draw time; a new store per draw instead made llvmpipe wait
        // for the rasteriser each time (the frame of the render bench took 2.4 times longer).
        if (n > vertexCapacity_) {
            // Doubling keeps regrowth rare: from 1024, a part of 1500 quads gives 2048. The cap
            // cannot fall below n, which is limited to the same maximum.
            vertexCapacity_ = std::min(kMaxQuadsPerDraw, std::max(n, vertexCapacity_ * 2));
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity_ * sizeof(Quad)), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(n * sizeof(Quad)), &pending_[done]);
        glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
        quadsDrawn_ += n;
        done += n;
    }
    pending_.clear();
}

void GLRenderer::pushScissor(const Rect& windowRect) {
    flush();
    Rect clip = windowRect;
    // Each stored clip is already cut by those outside it on the same surface, so the last entry
    // alone is the effective clip.
    if (scissors_.size() > current().scissorBase) clip = intersect(clip, scissors_.back());
    scissors_.push_back(clip);
    applyScissor();
}

void GLRenderer::popScissor() {
    if (scissors_.size() <= current().scissorBase) {
        warn("renderer: popScissor without a matching pushScissor");
        return;
    }
    flush();
    scissors_.pop_back();
    applyScissor();
}

GLRenderer::Surface GLRenderer::surfaceFor(RenderTarget& target) const {
    Surface s;
    s.target = &target;
    s.width = target.pixelsWide();
    s.height = target.pixelsHigh();
    s.viewport = {0, 0, s.width, s.height};
    s.design = target.designSize();
    // Taken before any clip of the target's own is pushed; popTarget() cuts the stack back to this
    // size.
    s.scissorBase = scissors_.size();
    return s;
}

void GLRenderer::pushTarget(RenderTarget& target) {
    flush();
    // Comes before bindSurface(), which asks the target for its framebuffer.
    target.attachStorage();
    // A target starts unclipped: its content must not depend on where its node sits.
    surfaces_.push_back(surfaceFor(target));
    bindSurface(surfaces_.back());
}

void GLRenderer::popTarget() {
    if (surfaces_.empty()) {
        warn("renderer: popTarget without a matching pushTarget");
        return;
    }
    flush();
    // Drops clips the target left pushed, so the outer surface gets its own clip back.
    scissors_.resize(surfaces_.back().scissorBase);
    surfaces_.pop_back();
    bindSurface(current());
}

Image GLRenderer::readScreen() {
    flush();
    Image image(std::max(0, screen_.width), std::max(0, screen_.height));
    if (image.empty()) return image;
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    bindSurface(current());
    // GL returns the bottom row first, while Image keeps the top row first.
    image.flipVertically();
    uint8_t* p = image.data();
    for (size_t i = 3; i < image.byteSize(); i += 4) p[i] = 255;
    return image;
}

void GLRenderer::addTarget(RenderTarget* target) { targets_.push_back(target); }

void GLRenderer::removeTarget(RenderTarget* target) {
    std::erase(targets_, target);
    for (const Surface& s : surfaces_) {
        if (s.target == target) warn("renderer: a render target was destroyed while pushed");
    }
    // Surfaces hold raw pointers, so an entry left here would let current() hand out a destroyed
    // target.
    std::erase_if(surfaces_, [&](const Surface& s) { return s.target == target; });
}

void GLRenderer::saveTargets() {
    // Quads still waiting for a target must be in its pixels before they are saved.
    flush();
    for (RenderTarget* target : targets_) target->saveContents();
}

bool GLRenderer::contextRecreated() {
    // Must come first: releaseObjects() compares generations and would otherwise delete names in
    // the new context.
    GLGeneration::advance();
    // Dropped rather than flushed, as the batch refers to a texture name of the lost context.
    pending_.clear();
    surfaces_.clear();
    scissors_.clear();
    releaseObjects();
    if (createObjects()) resetState();
    for (RenderTarget* target : targets_) target->restoreContents();
    // Restoring targets may leave another framebuffer bound, so the screen is bound last.
    bindSurface(screen_);
    return valid();
}

}  // namespace engine
