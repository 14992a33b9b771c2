/*
 * Sets up OpenGL ES 2 drawing without a window or display server, on Mesa's surfaceless EGL
 * platform. The constructor runs three steps, display, context and framebuffer, each needing the
 * one before, and stops at the first that fails with the reason in error_. Drawing goes to a
 * texture attached to a framebuffer, which stays bound after setup. The destructor releases what
 * was reached, except the display.
 */
#include "hosts/headless/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

namespace headless {

namespace {

// Matches whole words in a space-separated list: a search for "EGL_KHR_image" passes over
// "EGL_KHR_image_base", because an underscore follows the match, and goes on behind it. A null
// list, as a failed query gives, has no extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name)) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

// eglGetError also resets the error, so this has to be called once, right after the call that
// failed.
std::string eglErrorText() {
    char text[32];
    std::snprintf(text, sizeof text, "EGL error 0x%04x", unsigned(eglGetError()));
    return text;
}

}  // namespace

EglContext::EglContext(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        fail("invalid framebuffer size");
        return;
    }
    if (createDisplay() && createContext()) createFramebuffer();
}

EglContext::~EglContext() {
    if (!display_) return;
    // GL names belong to the current context, so with another one current these deletes could hit
    // its objects. In that case the texture and framebuffer go with their own context when it is
    // destroyed.
    if (context_ && eglGetCurrentContext() == context_) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colorTexture_) glDeleteTextures(1, &colorTexture_);
        // EGL puts off destroying a context that is still current, so it is released first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (context_) eglDestroyContext(display_, context_);
    // The display stays initialised: eglTerminate would end every other context on it, and
    // Mesa would unload its driver, so the sanitizer could no longer name (and suppress) the
    // driver's own leaks.
}

// Returns false so that a step can record its reason and give up in one statement.
bool EglContext::fail(std::string why) {
    error_ = "headless GL unavailable: " + why;
    return false;
}

bool EglContext::createDisplay() {
    // Asked without a display, EGL lists the extensions of the client library itself, which must
    // be known before a platform display can be requested.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        return fail(
            "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless; Mesa's "
            "libegl-mesa0 provides it)");
    }
    EGLDisplay display = EGL_NO_DISPLAY;
    // The extension's entry point is preferred; the core function of the same purpose is the
    // fallback.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    } else {
        display =
            eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (display == EGL_NO_DISPLAY) return fail("no surfaceless EGL display: " + eglErrorText());
    display_ = display;
    if (!eglInitialize(display, nullptr, nullptr)) {
        return fail("eglInitialize failed: " + eglErrorText());
    }
    // makeCurrent passes no surface for drawing or reading, which EGL allows only with this
    // extension.
    if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        return fail("the EGL display cannot make a context current without a surface");
    }
    return true;
}

bool EglContext::createContext() {
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("no OpenGL ES API: " + eglErrorText());
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed and still match nothing, so the count is checked as well.
    if (!eglChooseConfig(display_, configAttributes, &config, 1, &count) || count == 0) {
        return fail("no RGBA8 OpenGL ES 2 config: " + eglErrorText());
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return fail("eglCreateContext failed: " + eglErrorText());
    // Stored before makeCurrent, which reads context_; it also lets the destructor free the
    // context if that call fails.
    context_ = context;
    if (!makeCurrent()) return fail("eglMakeCurrent failed: " + eglErrorText());
    return true;
}

bool EglContext::createFramebuffer() {
    // A texture, not a renderbuffer: RGBA8 textures are colour-renderable on every ES 2 driver.
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    // The null pointer reserves the storage without filling it, so the pixels are undefined until
    // something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would count as
    // incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        char text[64];
        std::snprintf(text, sizeof text, "offscreen framebuffer incomplete (0x%04x)", status);
        // The name is zeroed so the destructor does not delete it again; the texture is left for
        // the destructor.
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
        return fail(text);
    }
    return true;
}

bool EglContext::makeCurrent() {
    // Without the test, a null context would make EGL release the current one and report success.
    return context_ && eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

// glGetString answers for whichever context is current, so this one should be current when it is
// called; a null answer becomes an empty string.
std::string EglContext::rendererName() const {
    const GLubyte* name = context_ ? glGetString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace headless
