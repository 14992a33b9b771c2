#include "hosts/common/FrameStats.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/common/NodeDump.h"

namespace host {

void FrameStats::begin() { started_ = std::chrono::steady_clock::now(); }

void FrameStats::end() {
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_)
            .count();
    engine::Scene* scene = engine::Director::instance().runningScene();
    frames_[scene ? screenClassName(*scene) : "(none)"].push_back(ms);
}

void FrameStats::print(std::FILE* out) const {
    for (const auto& [screen, list] : frames_) {
        std::vector<double> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        std::fprintf(out, "frames: %-14s %6zu frames, median %6.2f ms, worst %6.2f ms\n",
                     screen.c_str(), sorted.size(), sorted[sorted.size() / 2], sorted.back());
    }
    std::fflush(out);
}

}  // namespace host
