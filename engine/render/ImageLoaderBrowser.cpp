#include <chrono>

#include "engine/render/ImageLoader.h"

// A page has one thread: pictures are decoded when their results are asked for, as many as
// fit in a few milliseconds, so a screen's pictures come over several frames and the old
// screen keeps moving meanwhile.
namespace engine {

namespace {
constexpr double kDecodeBudgetMs = 6;
}

ImageLoader::ImageLoader(unsigned) {}

ImageLoader::~ImageLoader() = default;

uint64_t ImageLoader::submit(std::string path) {
    uint64_t id = nextJob_++;
    queue_.push_back({id, std::move(path)});
    results_.expect();
    return id;
}

void ImageLoader::cancel(uint64_t job) { dropQueuedOrFinished(job); }

std::vector<ImageLoader::Result> ImageLoader::takeFinished(Wait) {
    // At least one picture a call, however long it takes, so loading always moves on.
    auto start = std::chrono::steady_clock::now();
    while (!queue_.empty()) {
        results_.give(decode(queue_.front()));
        queue_.pop_front();
        std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        if (spent.count() >= kDecodeBudgetMs) break;
    }
    return results_.take(kNoWait);
}

size_t ImageLoader::outstanding() const { return results_.outstanding(); }

}  // namespace engine
