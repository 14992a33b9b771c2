#pragma once

#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Renderer.h"

namespace particle_test {

// Collects log lines while alive; the default sink comes back afterwards.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;
};

inline std::string fixtureDir() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../data/particles";
}

inline engine::Affine translate(float x, float y) {
    engine::Affine m;
    m.tx = x;
    m.ty = y;
    return m;
}

inline engine::Vec2 centre(const engine::Quad& q) {
    return {(q.bl.x + q.tr.x) * 0.5f, (q.bl.y + q.tr.y) * 0.5f};
}

// Still particles of size 10 and life 1, emitted at 64 a second forever, white, opaque.
inline engine::ParticleConfig stillConfig() {
    engine::ParticleConfig c;
    c.valid = true;
    c.sourceName = "test.plist";
    c.maxParticles = 500;
    c.emissionRate = 64;
    c.lifespan = {1, 0};
    c.angle = {0, 0};
    c.startSize = {10, 0};
    c.finishSize = {-1, 0};
    return c;
}

}  // namespace particle_test
