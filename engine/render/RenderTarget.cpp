/*
 * Provides an off-screen surface: a texture with a framebuffer when there is a renderer, otherwise
 * an Image in memory. Storage is made on construction, or stays pending if the renderer takes the
 * request for a blank texture; attachStorage() settles that before pixels are read or filled. A
 * framebuffer name counts only in the GL generation that made it. saveContents() and
 * restoreContents() carry the pixels over a loss of GL objects, and the bounds of what was drawn
 * keep transparent clears small.
 */
#include "engine/render/RenderTarget.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/GLGeneration.h"
#include "engine/render/GLRenderer.h"

namespace engine {

namespace {

// Rounds to the nearest pixel but never below 1: 100.5 units at scale 1.5 are 150.75, so 151
// pixels, and a size of 0 still gives 1.
int pixelsFor(float design, float scale) { return std::max(1, int(std::lround(design * scale))); }

// GL calls made here outside the renderer's own drawing leave its bindings as they were.
class KeepFramebuffer {
public:
    KeepFramebuffer() { glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer_); }
    // Guards nest: create() holds one while attachFramebuffer() makes its own, and each puts back
    // the binding it found.
    ~KeepFramebuffer() { glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer_)); }

private:
    GLint framebuffer_ = 0;
};

}  // namespace

RenderTarget::RenderTarget(GLRenderer* renderer, Size designSize)
    : RenderTarget(renderer, designSize,
                   pixelsFor(designSize.width, renderer ? renderer->pixelsPerDesignUnit().x : 1),
                   pixelsFor(designSize.height, renderer ? renderer->pixelsPerDesignUnit().y : 1)) {
}

RenderTarget::RenderTarget(GLRenderer* renderer, Size designSize, int pixelsWide, int pixelsHigh)
    : renderer_(renderer), designSize_(designSize) {
    // The pixel size can end up smaller than asked for while the design size stays, so clear()
    // works out its scale from the real pixel counts.
    pixelsWide = std::clamp(pixelsWide, 1, Image::kMaxSide);
    pixelsHigh = std::clamp(pixelsHigh, 1, Image::kMaxSide);
    auto* texture = new Texture2D("", pixelsWide, pixelsHigh);
    texture->contentSize_ = designSize;
    texture->flippedY_ = true;
    texture_ = texture;
    texture->release();  // the RefPtr holds it now
    if (!renderer_) {
        cpu_.emplace(pixelsWide, pixelsHigh);
        return;
    }
    renderer_->addTarget(this);
    create();
}

RenderTarget::~RenderTarget() {
    if (renderer_) renderer_->removeTarget(this);
    // A name from an earlier generation may by now belong to another object, so only a current one
    // is deleted.
    if (framebuffer_ && generation_ == GLGeneration::current()) {
        glDeleteFramebuffers(1, &framebuffer_);
    }
    // The texture lives on while a sprite still holds it.
}

// Pending storage counts as valid although framebuffer() is still 0 then.
bool RenderTarget::valid() const { return cpu_ || storagePending_ || framebuffer() != 0; }

unsigned RenderTarget::framebuffer() const {
    return generation_ == GLGeneration::current() ? framebuffer_ : 0;
}

// Saved pixels skip the blank request, since they have to be uploaded here. Both paths end with a
// framebuffer on the texture, the pending one only once attachStorage() runs.
void RenderTarget::create() {
    if (!saved_ && renderer_ && renderer_->requestBlank_ &&
        renderer_->requestBlank_(texture_.get())) {
        storagePending_ = true;
        return;
    }
    KeepFramebuffer keep;
    if (!texture_->upload(saved_ ? saved_->data() : nullptr)) return;
    if (!attachFramebuffer()) return;
    if (!saved_) {
        // New GL textures hold undefined pixels; a target starts transparent. (Its own
        // framebuffer: whatever was bound, the screen mid-frame too, keeps its pixels.)
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        GLfloat color[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, color);
        // glClear obeys the scissor box, so a box left on by other drawing would leave part of the
        // new texture undefined.
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(color[0], color[1], color[2], color[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
}

bool RenderTarget::attachFramebuffer() {
    KeepFramebuffer keep;
    if (framebuffer() == 0) {
        // The old name belongs to a past generation, so it is dropped without a delete.
        framebuffer_ = 0;
        glGenFramebuffers(1, &framebuffer_);
        generation_ = GLGeneration::current();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->glName(),
                           0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        warn("render target %dx%d: framebuffer incomplete (0x%04x)", pixelsWide(), pixelsHigh(),
             status);
        // Frees the texture's storage along with the framebuffer, so framebuffer() gives 0 and
        // later clears and reads stop early.
        releaseGL();
        return false;
    }
    return true;
}

void RenderTarget::attachStorage() {
    if (!storagePending_) return;
    storagePending_ = false;
    // No GL name means the requested blank has not arrived yet, so the renderer is asked to finish
    // its blanks now.
    if (texture_->glName() == 0 && renderer_ && renderer_->finishBlanks_)
        renderer_->finishBlanks_();
    if (texture_->glName() == 0) {
        create();  // it never came: made here
        return;
    }
    attachFramebuffer();  // transparent already
}

void RenderTarget::releaseGL() {
    if (framebuffer() != 0) glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = 0;
    texture_->releaseGL();
}

// Grows one rectangle, in design units, around everything drawn: (0, 0, 10, 10) and (20, 5, 10,
// 10) give (0, 0, 30, 15). An empty area is skipped, or its position alone would stretch the
// bounds.
void RenderTarget::noteDrawn(const Rect& area) {
    if (area.size.width <= 0 || area.size.height <= 0) return;
    if (drawn_.size.width <= 0 || drawn_.size.height <= 0) {
        drawn_ = area;
        return;
    }
    float x0 = std::min(drawn_.minX(), area.minX()), y0 = std::min(drawn_.minY(), area.minY());
    float x1 = std::max(drawn_.maxX(), area.maxX()), y1 = std::max(drawn_.maxY(), area.maxY());
    drawn_ = Rect(x0, y0, x1 - x0, y1 - y0);
}

void RenderTarget::clear(Color4F c) {
    bool transparent = c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0;
    // Kept before the reset below, because a transparent clear needs the old bounds to know which
    // pixels to wipe. Any other colour fills the target, so all of it counts as drawn.
    const Rect wasDrawn = drawn_;
    drawn_ = transparent ? Rect() : Rect(0, 0, designSize_.width, designSize_.height);
    if (cpu_) {
        auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
        Color4B fill{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
        for (int y = 0; y < cpu_->height(); ++y) {
            for (int x = 0; x < cpu_->width(); ++x) cpu_->setPixel(x, y, fill);
        }
        return;
    }
    // A texture still on its way comes transparent.
    if (storagePending_ && transparent) return;
    // Outside what was drawn it is transparent already: a full-screen target emptied after a
    // small stroke costs that stroke's pixels, not the screen's.
    if (transparent && (wasDrawn.size.width <= 0 || wasDrawn.size.height <= 0)) return;
    attachStorage();
    if (!renderer_ || framebuffer() == 0) return;
    // Drawing the renderer still holds back has to go out first, or it would land on top of the
    // cleared pixels.
    renderer_->flush();
    KeepFramebuffer keep;
    GLfloat previous[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (transparent) {
        // Rounded outwards: every pixel a drawn quad touched goes.
        float sx = designSize_.width > 0 ? float(pixelsWide()) / designSize_.width : 1;
        float sy = designSize_.height > 0 ? float(pixelsHigh()) / designSize_.height : 1;
        // With 100 units on 150 pixels the scale is 1.5: an area from 10.5 to 20.5 covers 15.75 to
        // 30.75, so pixels 15 up to 31 are cleared.
        int x0 = std::max(0, int(std::floor(wasDrawn.minX() * sx)));
        int y0 = std::max(0, int(std::floor(wasDrawn.minY() * sy)));
        int x1 = std::min(pixelsWide(), int(std::ceil(wasDrawn.maxX() * sx)));
        int y1 = std::min(pixelsHigh(), int(std::ceil(wasDrawn.maxY() * sy)));
        glEnable(GL_SCISSOR_TEST);
        // An area wholly outside the target gives x1 below x0. GL rejects a negative width and
        // would keep the previous box, so it becomes 0 and nothing is cleared.
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(previous[0], previous[1], previous[2], previous[3]);
    glScissor(box[0], box[1], box[2], box[3]);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
}

// Gives rows bottom first, as GL orders them, so the in-memory picture is flipped to match.
// Without a framebuffer the result is a new Image of the right size with nothing read into it.
Image RenderTarget::readGLRows() {
    if (cpu_) {
        Image rows = *cpu_;
        rows.flipVertically();
        return rows;
    }
    Image rows(pixelsWide(), pixelsHigh());
    attachStorage();
    if (!renderer_ || framebuffer() == 0) return rows;
    renderer_->flush();
    KeepFramebuffer keep;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // At four bytes a pixel each row is a multiple of 4 long, so this alignment adds no padding at
    // any width.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, rows.width(), rows.height(), GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    return rows;
}

Image RenderTarget::readPixels() {
    Image image = readGLRows();
    image.flipVertically();
    return image;
}

bool RenderTarget::saveToFile(const std::string& path) {
    if (!valid()) {
        warn("render target: cannot save '%s': it has no pixels", path.c_str());
        return false;
    }
    return readPixels().savePng(path);
}

// Must run while the GL objects still live. The rows stay in GL order because create() uploads
// them unturned.
void RenderTarget::saveContents() {
    attachStorage();
    if (cpu_ || framebuffer() == 0) return;
    saved_ = readGLRows();
}

void RenderTarget::restoreContents() {
    if (cpu_ || !renderer_) return;
    if (framebuffer() != 0 && !saved_) return;  // never lost, nothing to put back
    if (!saved_) drawn_ = Rect();               // comes back transparent
    // Reads the saved pixels, so they may be dropped only afterwards. Dropping them also lets the
    // next restore tell a target that was never lost.
    create();
    saved_.reset();
}

}  // namespace engine
