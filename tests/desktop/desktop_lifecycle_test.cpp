// When the window counts as background, and the 60 Hz pacing of the frame loop.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "hosts/desktop/FramePacer.h"
#include "hosts/desktop/WindowActivity.h"

namespace {

using desktop::FramePacer;
using desktop::WindowActivity;
using Change = WindowActivity::Change;

Change send(WindowActivity& activity, Uint8 event) {
    SDL_WindowEvent e{};
    e.type = SDL_WINDOWEVENT;
    e.event = event;
    return activity.handle(e);
}

TEST(WindowActivity, BackgroundWhileMinimisedHiddenOrUnfocusedForegroundOnlyWhenNoneIs) {
    struct Step {
        Uint8 event;
        Change change;
    };
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, Change::None},  // starts in the foreground
        {SDL_WINDOWEVENT_MINIMIZED, Change::ToBackground},
        {SDL_WINDOWEVENT_FOCUS_LOST, Change::None},
        {SDL_WINDOWEVENT_RESTORED, Change::None},  // still without the focus
        {SDL_WINDOWEVENT_FOCUS_GAINED, Change::ToForeground},
        {SDL_WINDOWEVENT_MOVED, Change::None},
        {SDL_WINDOWEVENT_HIDDEN, Change::ToBackground},
        {SDL_WINDOWEVENT_SHOWN, Change::ToForeground},
        {SDL_WINDOWEVENT_FOCUS_LOST, Change::ToBackground},
        {SDL_WINDOWEVENT_FOCUS_LOST, Change::None},  // told twice
        {SDL_WINDOWEVENT_FOCUS_GAINED, Change::ToForeground},
    };
    WindowActivity activity;
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(send(activity, s.event), s.change);
    }
}

TEST(WindowActivity, AnUnfocusedWindowIsStillVisible) {
    WindowActivity activity;
    send(activity, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(activity.background());
    EXPECT_FALSE(activity.invisible());
    send(activity, SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(activity.invisible());
}

// A clock that only moves when the loop works or the pacer sleeps.
class PacerTest : public testing::Test {
protected:
    using Clock = FramePacer::Clock;
    static constexpr auto kPeriod = std::chrono::nanoseconds(16'666'667);

    FramePacer pacer{60, [this] { return now; },
                     [this](Clock::duration d) {
                         sleeps.push_back(d);
                         now += d;
                     }};
    // Runs `frames` frames that each take `work`; returns the time they took in all.
    Clock::duration run(int frames, Clock::duration work) {
        Clock::time_point start = now;
        for (int i = 0; i < frames; ++i) {
            now += work;
            pacer.wait();
        }
        return now - start;
    }

    Clock::time_point now{};
    std::vector<Clock::duration> sleeps;
};

TEST_F(PacerTest, HoldsSixtyFramesASecondWhetherFramesAreCheapOrTheSwapAlreadyWaits) {
    using std::chrono::microseconds;
    for (auto work : {Clock::duration(0), Clock::duration(microseconds(6944)) /* 144 Hz vsync */,
                      Clock::duration(microseconds(16000))}) {
        SCOPED_TRACE(work.count());
        Clock::duration took = run(600, work);
        EXPECT_NEAR(std::chrono::duration<double>(took).count(), 10.0, 0.02);
    }
}

TEST_F(PacerTest, SlowFramesAreNotDelayedAndALongStallIsNotMadeUpWithARush) {
    run(10, std::chrono::milliseconds(0));
    sleeps.clear();
    run(3, std::chrono::milliseconds(20));  // too slow for 60 Hz: no sleeping at all
    EXPECT_TRUE(sleeps.empty());
    now += std::chrono::seconds(2);  // a stall (a dialog, a debugger)
    pacer.wait();
    sleeps.clear();
    Clock::duration took = run(60, std::chrono::milliseconds(0));
    EXPECT_NEAR(std::chrono::duration<double>(took).count(), 1.0, 0.02);
    EXPECT_EQ(sleeps.size(), 60u);  // every frame waited: no burst of catch-up frames
}

}  // namespace
