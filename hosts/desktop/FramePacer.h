#pragma once

#include <chrono>
#include <functional>

namespace desktop {

// Keeps the frame loop near a fixed rate whether or not the swap waits for the display: a
// 144 Hz monitor, or vsync that is ignored (Xvfb), would otherwise run game time too fast.
// Frames are due on a fixed grid so the average rate holds; after a long stall the grid
// restarts instead of rushing frames to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using Sleep = std::function<void(Clock::duration)>;

    explicit FramePacer(double hz = 60);
    FramePacer(double hz, Now now, Sleep sleep);

    // Call once a frame is shown; returns when the next one is due.
    void wait();
    // After a pause: the next frame is due one period from now.
    void restart();

private:
    Clock::duration period_;
    Now now_;
    Sleep sleep_;
    Clock::time_point due_;
    bool started_ = false;
};

}  // namespace desktop
