#pragma once

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace host {

// Wall time of each frame, by the screen that ran it, for comparing one host with another
// (--frame-stats): the median and the worst per screen, printed at the end.
class FrameStats {
public:
    void begin();
    void end();  // the frame is counted for the screen running now
    void print(std::FILE* out) const;

private:
    std::chrono::steady_clock::time_point started_;
    std::map<std::string, std::vector<double>> frames_;  // screen -> milliseconds
};

}  // namespace host
