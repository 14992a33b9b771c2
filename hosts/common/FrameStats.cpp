/*
 * Collects frame times by screen and prints a summary of them. The frame loop calls begin(),
 * issued() and end() in that order; end() turns the clock readings into a whole time and a game
 * time, and print() reduces the lists.
 */
#include "hosts/common/FrameStats.h"

#include <algorithm>
#include <numeric>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/common/NodeDump.h"

namespace host {

namespace {

double millisecondsBetween(std::chrono::steady_clock::time_point from,
                           std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Summary {
    double median, mean, worst;
};

// Takes its own copy because it sorts, and needs at least one entry. For an even count the median
// is the upper of the middle two: 4, 1, 3, 2 gives median 3, mean 2.5 and worst 4.
Summary summarise(std::vector<double> list) {
    std::sort(list.begin(), list.end());
    double sum = std::accumulate(list.begin(), list.end(), 0.0);
    return {list[list.size() / 2], sum / double(list.size()), list.back()};
}

}  // namespace

// Both marks start equal, so a frame that never calls issued() counts 0 ms for the game.
void FrameStats::begin() { started_ = issued_ = Clock::now(); }

void FrameStats::issued() { issued_ = Clock::now(); }

void FrameStats::end() {
    Clock::time_point now = Clock::now();
    engine::Scene* scene = engine::Director::instance().runningScene();
    Frames& frames = frames_[scene ? screenClassName(*scene) : "(none)"];
    frames.whole.push_back(millisecondsBetween(started_, now));
    frames.game.push_back(millisecondsBetween(started_, issued_));
}

void FrameStats::print(std::FILE* out) const {
    for (const auto& [screen, frames] : frames_) {
        Summary whole = summarise(frames.whole), game = summarise(frames.game);
        std::fprintf(out,
                     "frames: %-14s %6zu frames, median %6.2f ms, worst %6.2f ms;"
                     " game median %6.3f ms, mean %6.3f ms, worst %6.2f ms\n",
                     screen.c_str(), frames.whole.size(), whole.median, whole.worst, game.median,
                     game.mean, game.worst);
    }
    std::fflush(out);
}

}  // namespace host
