/*
 * Worker threads take jobs from a queue in order of submission, decode them without holding the
 * lock and hand the results over through results_. The queue, the cancelled list and each handover
 * are guarded by mutex_, so cancel() sees no half-made step.
 */
#include "engine/render/ImageLoader.h"

#include <algorithm>

#include "engine/base/BackgroundThread.h"

namespace engine {

ImageLoader::ImageLoader(unsigned workers) {
    workers = std::max(1u, workers);
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

ImageLoader::~ImageLoader() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a worker about to sleep cannot miss the wake-up.
        stopping_ = true;
        queue_.clear();
    }
    jobReady_.notify_all();
    for (std::thread& t : workers_) t.join();
}

uint64_t ImageLoader::submit(std::string path) {
    uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        id = nextJob_++;
        queue_.push_back({id, std::move(path)});
        // Counted before the lock is released, so no worker can give a result that is not yet
        // expected.
        results_.expect();
    }
    jobReady_.notify_one();
    return id;
}

void ImageLoader::cancel(uint64_t job) {
    std::lock_guard lock(mutex_);
    if (dropQueuedOrFinished(job)) return;
    cancelled_.push_back(job);  // in a worker's hands: dropped when it comes back
}

std::vector<ImageLoader::Result> ImageLoader::takeFinished(Wait wait) {
    return results_.take(wait);
}

size_t ImageLoader::outstanding() const { return results_.outstanding(); }

void ImageLoader::work() {
    RunInBackground();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            jobReady_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        Result result = decode(job);
        std::lock_guard lock(mutex_);
        // Looked up under the same lock as the handover: a cancel() comes either before this, and
        // is found here, or after, and finds the finished result.
        auto dropped = std::find(cancelled_.begin(), cancelled_.end(), job.id);
        if (dropped != cancelled_.end()) {
            cancelled_.erase(dropped);
            results_.forget();
        } else {
            results_.give(std::move(result));
        }
    }
}

}  // namespace engine
