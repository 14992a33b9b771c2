/*
 * Moves a picture's pixels into a GL texture and keeps its name paired with the generation it was
 * made in. A texture either has a GL name of its own or is a frame that retains an atlas page and
 * maps its coordinates into it. The uploads save the caller's 2D binding and put it back, so they
 * can run between draws.
 */
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/render/GLGeneration.h"
#include "engine/render/Image.h"

namespace engine {

Texture2D::~Texture2D() {
    releaseGL();
    if (page_) page_->release();
}

void Texture2D::setPage(Texture2D* page, const Rect& frame) {
    // Retaining first keeps the page alive when the same one is set again.
    if (page) page->retain();
    if (page_) page_->release();
    page_ = page;
    float w = page && page->width_ > 0 ? float(page->width_) : 1;
    float h = page && page->height_ > 0 ? float(page->height_) : 1;
    // A frame at x 64, 32 wide, on a page 256 wide gives u0_ 0.25 and du_ 0.125, so its right edge
    // lies at 0.375.
    u0_ = frame.minX() / w, du_ = frame.size.width / w;
    v0_ = frame.minY() / h, dv_ = frame.size.height / h;
}

bool Texture2D::upload(const void* pixels) {
    if (glName_ != 0 && generation_ != GLGeneration::current()) glName_ = 0;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    if (glName_ == 0) {
        glGenTextures(1, &glName_);
        generation_ = GLGeneration::current();
        if (glName_ == 0) {
            warn("texture '%s': no GL context to upload to", file_.c_str());
            return false;
        }
    }
    glBindTexture(GL_TEXTURE_2D, glName_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Non-power-of-two textures on ES 2 must clamp.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Errors left by earlier calls are drained, so the one read below belongs to glTexImage2D.
    while (glGetError() != GL_NO_ERROR) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    GLenum error = glGetError();
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    if (error != GL_NO_ERROR) {
        warn("texture '%s': GL refused %dx%d pixels (0x%04x)", file_.c_str(), width_, height_,
             error);
        releaseGL();
        return false;
    }
    return true;
}

bool Texture2D::upload(const Image& image) {
    if (image.width() != width_ || image.height() != height_) {
        warn("texture '%s': picture is %dx%d, texture is %dx%d", file_.c_str(), image.width(),
             image.height(), width_, height_);
        return false;
    }
    return upload(image.data());
}

bool Texture2D::uploadRows(const Image& image, int firstRow, int rows) {
    if (image.width() != width_ || image.height() != height_ || firstRow < 0 || rows <= 0 ||
        firstRow + rows > height_ || glName_ == 0 || generation_ != GLGeneration::current())
        return false;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, glName_);
    // Rows are tightly packed at 4 bytes a pixel: with a width of 256, row 10 starts at byte
    // 10240.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.data() + size_t(firstRow) * size_t(width_) * 4);
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    return true;
}

void Texture2D::adoptGL(unsigned name) {
    releaseGL();
    glName_ = name;
    generation_ = GLGeneration::current();
}

void Texture2D::releaseGL() {
    // In a newer context the same number could name another texture, so a stale name is only
    // forgotten.
    if (glName_ != 0 && generation_ == GLGeneration::current()) glDeleteTextures(1, &glName_);
    glName_ = 0;
}

}  // namespace engine
