#include <chrono>
#include <cstdint>

#include "engine/render/ImageLoader.h"

// The page's decoding worker (see BrowserCodecs.js).
extern "C" int salon_decoder_submit(int job, const char* path);
extern "C" int salon_decoder_state(int job, int* size);
extern "C" void salon_decoder_take(int job, uint8_t* rgba);
extern "C" void salon_decoder_forget(int job);

// A page has one thread for the game and the child's touches: its WebP pictures go to the
// page's decoding worker and are collected as they come back. What the worker cannot take
// (a PNG, no worker) is decoded when results are asked for, as many as fit in a few
// milliseconds, so a screen's pictures come over several frames and the old screen keeps
// moving meanwhile.
namespace engine {

namespace {
constexpr double kDecodeBudgetMs = 6;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The page's numbers for jobs are JavaScript numbers, a job's own here.
int pageJob(uint64_t job) { return int(job & 0x3fffffff) + 1; }
}  // namespace

ImageLoader::ImageLoader(unsigned) {}

ImageLoader::~ImageLoader() {
    for (const Job& job : withPage_) salon_decoder_forget(pageJob(job.id));
}

uint64_t ImageLoader::submit(std::string path) {
    uint64_t id = nextJob_++;
    results_.expect();
    if (salon_decoder_submit(pageJob(id), path.c_str()))
        withPage_.push_back({id, std::move(path)});
    else
        queue_.push_back({id, std::move(path)});
    return id;
}

void ImageLoader::cancel(uint64_t job) {
    auto it =
        std::find_if(withPage_.begin(), withPage_.end(), [&](const Job& j) { return j.id == job; });
    if (it == withPage_.end()) {
        dropQueuedOrFinished(job);
        return;
    }
    salon_decoder_forget(pageJob(job));
    withPage_.erase(it);
    results_.forget();
}

std::vector<ImageLoader::Result> ImageLoader::takeFinished(Wait wait) {
    auto start = Clock::now();
    // The worker's pictures as they have come, each a copy into the game's memory. One that
    // failed there is decoded here; so is every one when the caller must have one now (the
    // worker's answers come only between tasks). A wait of a few milliseconds is only a poll:
    // this thread cannot wait for the worker.
    for (auto it = withPage_.begin(); it != withPage_.end() && msSince(start) < kDecodeBudgetMs;) {
        int size[2] = {0, 0};
        int state = salon_decoder_state(pageJob(it->id), size);
        if (state == 0 && wait != kUntilOne) {
            ++it;
            continue;
        }
        if (state == 1 && size[0] > 0 && size[1] > 0 && size[0] <= Image::kMaxSide &&
            size[1] <= Image::kMaxSide) {
            Result result;
            result.job = it->id;
            std::vector<uint8_t> pixels(size_t(size[0]) * size[1] * 4);
            salon_decoder_take(pageJob(it->id), pixels.data());
            result.image = Image(size[0], size[1], std::move(pixels));
            results_.give(std::move(result));
        } else {
            salon_decoder_forget(pageJob(it->id));
            queue_.push_back(std::move(*it));
        }
        it = withPage_.erase(it);
    }
    // At least one picture a call when any is decoded here, however long it takes, so
    // loading always moves on.
    bool first = true;
    while (!queue_.empty() && (first || msSince(start) < kDecodeBudgetMs)) {
        results_.give(decode(queue_.front()));
        queue_.pop_front();
        first = false;
    }
    return results_.take(kNoWait);
}

size_t ImageLoader::outstanding() const { return results_.outstanding(); }

}  // namespace engine
