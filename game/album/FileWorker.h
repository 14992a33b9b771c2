#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Slow file work (encoding and writing pictures) away from the frame thread, one job at a time
// in the order posted. A job's answer runs back on the frame thread, at the next Deliver().
// Without a thread (a frame-exact run, or a build without threads) a job and its answer run at
// once, inside Post().
class FileWorker {
public:
    using Answer = std::function<void()>;
    using Job = std::function<Answer()>;

    explicit FileWorker(bool threaded);
    ~FileWorker();  // finishes what was posted (its answers are dropped)
    FileWorker(const FileWorker&) = delete;
    FileWorker& operator=(const FileWorker&) = delete;

    void Post(Job job);
    // Frame thread: the answers of the jobs done so far.
    void Deliver();
    // Frame thread: waits for every job posted, then delivers.
    void Settle();
    bool Idle() const;
    bool Threaded() const { return thread_.joinable(); }

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    std::deque<Answer> answers_;
    int working_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};
