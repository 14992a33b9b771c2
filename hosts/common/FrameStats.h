#pragma once

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace host {

// Time of each frame, by the screen that ran it, for comparing one host with another
// (--frame-stats): the whole frame, drawn on the GPU, and the game's own share of it (the
// update and the draw calls issued, before any wait for the GPU). The median, mean and worst
// per screen are printed at the end.
class FrameStats {
public:
    void begin();
    void issued();  // the frame's draw calls are issued: the game's own part ends here
    void end();     // the GPU has drawn it; counted for the screen running now
    void print(std::FILE* out) const;

private:
    struct Frames {
        std::vector<double> whole, game;  // milliseconds
    };
    using Clock = std::chrono::steady_clock;
    Clock::time_point started_, issued_;
    std::map<std::string, Frames> frames_;  // by screen
};

}  // namespace host
