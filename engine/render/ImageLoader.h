#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Handback.h"
#include "engine/render/Image.h"

namespace engine {

// Reads and decodes PNG files on worker threads, so that a screen's pictures can be made
// ready while the frames go on. The caller hands in full paths and collects the results by
// job number; nothing here touches GL or logs. In a page the pictures are decoded by its
// decoding worker where it has one, else by takeFinished() itself, a few milliseconds' worth
// each call.
class ImageLoader {
public:
    struct Result {
        uint64_t job = 0;
        std::optional<Image> image;  // empty on failure, with the reason in `error`
        std::string error;
    };

    explicit ImageLoader(unsigned workers);
    ~ImageLoader();  // waits for the job in hand on each worker; queued jobs are dropped
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // A new job number (never 0).
    uint64_t submit(std::string path);
    // A queued job that no worker has taken yet is dropped; one in hand finishes and its
    // result is thrown away.
    void cancel(uint64_t job);
    // Moves the finished results out, first waiting as `wait` says for at least one.
    std::vector<Result> takeFinished(Wait wait = kNoWait);
    // Jobs submitted and not yet taken back or cancelled.
    size_t outstanding() const;

private:
    struct Job {
        uint64_t id = 0;
        std::string path;
    };
    void work();
    // Drops a job still queued or already finished; false when a worker has it in hand.
    // The caller holds the queue's lock where there is one.
    bool dropQueuedOrFinished(uint64_t job) {
        auto queued =
            std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.id == job; });
        if (queued != queue_.end()) {
            queue_.erase(queued);
            results_.forget();
            return true;
        }
        return results_.forgetFinished([&](const Result& r) { return r.job == job; });
    }
    static Result decode(const Job& job) {
        Result result;
        result.job = job.id;
        if (auto bytes = FileSystem::readFile(job.path))
            result.image = Image::decodePng(bytes->data(), bytes->size(), &result.error);
        else
            result.error = "cannot be read";
        return result;
    }

    std::mutex mutex_;  // the queue and the cancelled jobs; taken before the results' own
    std::condition_variable jobReady_;
    std::deque<Job> queue_;
    std::deque<Job> withPage_;         // in a page: jobs its decoding worker has
    std::vector<uint64_t> cancelled_;  // jobs in hand whose results go nowhere
    Handback<Result> results_;
    uint64_t nextJob_ = 1;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
