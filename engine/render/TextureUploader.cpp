#include "engine/render/TextureUploader.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/base/BackgroundThread.h"

namespace engine {

// The uploading context: shares with the render thread's and draws nowhere (no surface where
// EGL allows it, else a pixel of pbuffer).
struct TextureUploader::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;

    ~Egl() {
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    }

    static std::unique_ptr<Egl> sharingCurrent() {
#if defined(__EMSCRIPTEN__)
        return nullptr;  // a page's WebGL context shares with nothing, and has no threads
#else
        EGLDisplay display = eglGetCurrentDisplay();
        EGLContext shared = eglGetCurrentContext();
        if (display == EGL_NO_DISPLAY || shared == EGL_NO_CONTEXT) return nullptr;
        EGLint id = 0;
        if (!eglQueryContext(display, shared, EGL_CONFIG_ID, &id)) return nullptr;
        const EGLint byId[] = {EGL_CONFIG_ID, id, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        if (!eglChooseConfig(display, byId, &config, 1, &count) || count < 1) return nullptr;
        auto egl = std::make_unique<Egl>();
        egl->display = display;
        const EGLint es2[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        egl->context = eglCreateContext(display, config, shared, es2);
        if (egl->context == EGL_NO_CONTEXT) return nullptr;
        const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
        if (!extensions || !std::strstr(extensions, "EGL_KHR_surfaceless_context")) {
            const EGLint pixel[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
            egl->surface = eglCreatePbufferSurface(display, config, pixel);
            if (egl->surface == EGL_NO_SURFACE) return nullptr;
        }
        return egl;
#endif
    }
};

std::unique_ptr<TextureUploader> TextureUploader::startSharingCurrent() {
    std::unique_ptr<Egl> egl = Egl::sharingCurrent();
    if (!egl) return nullptr;
    return std::unique_ptr<TextureUploader>(new TextureUploader(std::move(egl)));
}

TextureUploader::TextureUploader(std::unique_ptr<Egl> egl)
    : egl_(std::move(egl)), thread_([this] { work(); }) {}

TextureUploader::~TextureUploader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    jobReady_.notify_all();
    frameGone_.notify_all();
    thread_.join();
}

void TextureUploader::submit(uint64_t job, std::unique_ptr<Image> image) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({job, std::move(image), 0, 0});
        done_.expect();
    }
    jobReady_.notify_one();
}

void TextureUploader::submitBlank(uint64_t job, int width, int height) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({job, nullptr, width, height});
        done_.expect();
    }
    jobReady_.notify_one();
}

std::vector<TextureUploader::Done> TextureUploader::takeFinished(Wait wait) {
    return done_.take(wait);
}

void TextureUploader::frameSent() {
    {
        std::lock_guard lock(mutex_);
        ++framesSent_;
    }
    frameGone_.notify_one();
}

void TextureUploader::setRenderThreadWaiting(bool waiting) {
    {
        std::lock_guard lock(mutex_);
        renderThreadWaiting_ = waiting;
    }
    frameGone_.notify_one();
}

bool TextureUploader::renderThreadWaits() {
    std::lock_guard lock(mutex_);
    return renderThreadWaiting_;
}

void TextureUploader::awaitGapBetweenFrames(size_t bytes) {
    // Making a texture's storage touches all of its memory under a lock that every draw of
    // the render thread takes too: a big one waits for the render thread to send a frame,
    // and is made while the frame is drawn. A render thread that sends none (it waits for
    // this thread, or is not drawing) holds nothing up for long.
    constexpr size_t kBig = 256 << 10;
    constexpr auto kLongest = std::chrono::milliseconds(20);
    if (bytes < kBig) return;
    std::unique_lock lock(mutex_);
    uint64_t seen = framesSent_;
    frameGone_.wait_for(lock, kLongest,
                        [&] { return stopping_ || renderThreadWaiting_ || framesSent_ != seen; });
}

size_t TextureUploader::outstanding() const { return done_.outstanding(); }

void TextureUploader::upload(const Job& job, Done& done) {
    int width = job.image ? job.image->width() : job.width;
    int height = job.image ? job.image->height() : job.height;
    // Pixels, too, are copied in under that lock: in bands, with a pause between in which a
    // draw can take it (none while the render thread waits for this one).
    constexpr size_t kBandBytes = 256 << 10;
    constexpr auto kPause = std::chrono::microseconds(50);
    size_t rowBytes = size_t(width) * 4;
    int bandRows = std::max(1, int(kBandBytes / std::max<size_t>(1, rowBytes)));
    std::vector<uint8_t> zeros;  // a blank is one band of zeros, sent again and again
    if (!job.image) zeros.assign(rowBytes * size_t(std::min(bandRows, height)), 0);
    glGenTextures(1, &done.name);
    glBindTexture(GL_TEXTURE_2D, done.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    while (glGetError() != GL_NO_ERROR) {
    }
    awaitGapBetweenFrames(rowBytes * size_t(height));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLenum error = glGetError();
    for (int row = 0; error == GL_NO_ERROR && row < height; row += bandRows) {
        int rows = std::min(bandRows, height - row);
        const uint8_t* pixels =
            job.image ? job.image->data() + rowBytes * size_t(row) : zeros.data();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        error = glGetError();
        if (row + rows < height && !renderThreadWaits()) std::this_thread::sleep_for(kPause);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // Whole before the render thread may draw it.
    glFinish();
    if (error != GL_NO_ERROR) {
        glDeleteTextures(1, &done.name);
        done.name = 0;
        done.error = "GL refused the pixels";
    }
}

void TextureUploader::work() {
    RunInBackground();
    bool current = eglMakeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            jobReady_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        Done done;
        done.job = job.id;
        if (current)
            upload(job, done);
        else
            done.error = "no GL context on the upload thread";
        job.image.reset();
        done_.give(std::move(done));
    }
    // Textures nobody came for go with the thread.
    if (current) {
        for (const Done& d : done_.take(kNoWait))
            if (d.name) glDeleteTextures(1, &d.name);
        glFinish();
        eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
}

}  // namespace engine
