/*
 * Holds a loop to a steady period by comparing the clock with a due time that moves on one period
 * per frame.
 */
#include "hosts/desktop/FramePacer.h"

#include <SDL.h>

namespace desktop {

namespace {
// A vsync'ed swap already waited; sleeping for less than this would only add jitter.
constexpr auto kTolerance = std::chrono::microseconds(1500);
constexpr int kStallFrames = 4;

void sdlSleep(FramePacer::Clock::duration d) {
    // Part milliseconds are cut off, so 4.9 ms sleeps 4. The error does not add up, because due_
    // moves by whole periods whatever the sleep did.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}
}  // namespace

FramePacer::FramePacer(double hz) : FramePacer(hz, Clock::now, sdlSleep) {}

FramePacer::FramePacer(double hz, Now now, Sleep sleep)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz))),
      now_(std::move(now)),
      sleep_(std::move(sleep)) {}

void FramePacer::restart() { started_ = false; }

void FramePacer::wait() {
    Clock::time_point now = now_();
    if (!started_) {
        started_ = true;
        due_ = now;
    }
    due_ += period_;
    // At 60 Hz this means more than about 67 ms past the new due time.
    if (now > due_ + kStallFrames * period_) {
        due_ = now;
        return;
    }
    if (due_ - now > kTolerance) sleep_(due_ - now);
}

}  // namespace desktop
