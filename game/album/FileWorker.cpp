/*
 * Runs posted jobs one after another on a single thread and holds their answers until the frame
 * thread fetches them. Post fills jobs_, Run takes from its front and adds to answers_, and
 * Deliver empties that. One mutex guards both queues, working_ and stopping_; wake_ tells of new
 * work or the end, done_ of a finished job.
 */
#include "game/album/FileWorker.h"

#include "engine/base/BackgroundThread.h"

FileWorker::FileWorker(bool threaded) {
    if (threaded) thread_ = std::thread([this] { Run(); });
}

FileWorker::~FileWorker() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void FileWorker::Post(Job job) {
    if (!thread_.joinable()) {
        if (Answer answer = job()) answer();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void FileWorker::Run() {
    engine::RunInBackground();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left to write
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Raised before the lock is let go, or Settle and Idle would take an empty queue for
        // finished work.
        ++working_;
        lock.unlock();
        Answer answer = job();
        lock.lock();
        --working_;
        if (answer) answers_.push_back(std::move(answer));
        done_.notify_all();
    }
}

void FileWorker::Deliver() {
    std::deque<Answer> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ready.swap(answers_);
    }
    // Answers run without the lock, so an answer may call Post itself.
    for (Answer& answer : ready) answer();
}

void FileWorker::Settle() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return jobs_.empty() && working_ == 0; });
    }
    Deliver();
}

bool FileWorker::Idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.empty() && working_ == 0 && answers_.empty();
}
