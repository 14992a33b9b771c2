#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Handback.h"
#include "engine/render/Image.h"

namespace engine {

// Puts pictures on the GPU from a thread of its own, through a GL context that shares its
// textures with the render thread's: making a big texture costs that thread nothing (on a
// software rasterizer, most of it is touching fresh memory). Each finished texture is complete
// (the uploading context has finished with it) before the render thread hears of it.
class TextureUploader {
public:
    struct Done {
        uint64_t job = 0;
        unsigned name = 0;  // 0 when GL refused, with the reason in `error`
        std::string error;
    };

    // Call on the render thread with its context current. Null when that context is no EGL
    // context or none can share with it; the caller then uploads on the render thread.
    static std::unique_ptr<TextureUploader> startSharingCurrent();
    // Waits for the picture in hand; textures made and never taken are deleted.
    ~TextureUploader();
    TextureUploader(const TextureUploader&) = delete;
    TextureUploader& operator=(const TextureUploader&) = delete;

    void submit(uint64_t job, std::unique_ptr<Image> image);
    // A transparent texture of that size (a render target's, to be drawn into).
    void submitBlank(uint64_t job, int width, int height);
    // First waits as `wait` says for at least one to be done.
    std::vector<Done> takeFinished(Wait wait = kNoWait);
    // The render thread has sent a frame: until its next one it draws nothing, and a big
    // texture can be made without holding it up. So too while it waits for loading.
    void frameSent();
    void setRenderThreadWaiting(bool waiting);
    size_t outstanding() const;

private:
    struct Egl;
    explicit TextureUploader(std::unique_ptr<Egl> egl);
    void work();

    std::unique_ptr<Egl> egl_;
    std::mutex mutex_;  // the queue and the frame count
    std::condition_variable jobReady_;
    std::condition_variable frameGone_;
    uint64_t framesSent_ = 0;
    bool renderThreadWaiting_ = false;
    struct Job {
        uint64_t id = 0;
        std::unique_ptr<Image> image;  // null: blank of width × height
        int width = 0, height = 0;
    };
    void upload(const Job& job, Done& done);
    void awaitGapBetweenFrames(size_t bytes);
    bool renderThreadWaits();
    std::deque<Job> queue_;
    Handback<Done> done_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
