#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

// How long a taker waits for the first result: not at all, up to a limit, or until one comes.
using Wait = std::chrono::steady_clock::duration;
inline constexpr Wait kNoWait = Wait::zero();
inline constexpr Wait kUntilOne = Wait::max();

// Results that worker threads hand back to the thread that asked for them, with a count of
// those still to come so the asker can wait for the next one or know that none will.
template <class T>
class Handback {
public:
    void expect() {
        std::lock_guard lock(mutex_);
        ++outstanding_;
    }
    void give(T result) {
        {
            std::lock_guard lock(mutex_);
            finished_.push_back(std::move(result));
        }
        ready_.notify_all();
    }
    // One that will never come.
    void forget() {
        {
            std::lock_guard lock(mutex_);
            --outstanding_;
        }
        ready_.notify_all();
    }
    // Drops a result already given; false when there is none such.
    template <class Match>
    bool forgetFinished(Match match) {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(finished_.begin(), finished_.end(), match);
        if (it == finished_.end()) return false;
        finished_.erase(it);
        --outstanding_;
        return true;
    }
    // First waits as long as `wait` says for at least one (none when nothing is outstanding).
    std::vector<T> take(Wait wait) {
        std::unique_lock lock(mutex_);
        auto some = [&] { return !finished_.empty() || outstanding_ == 0; };
        if (wait == kUntilOne)
            ready_.wait(lock, some);
        else if (wait > Wait::zero())
            ready_.wait_for(lock, wait, some);
        std::vector<T> out;
        out.swap(finished_);
        outstanding_ -= out.size();
        return out;
    }
    size_t outstanding() const {
        std::lock_guard lock(mutex_);
        return outstanding_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<T> finished_;
    size_t outstanding_ = 0;
};

}  // namespace engine
