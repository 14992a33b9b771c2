// Steps three particle systems of 200 particles for 600 frames and prints the cost per frame.
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/base/Random.h"
#include "engine/particles/ParticleEmitter.h"

using engine::ParticleConfig;
using engine::ParticleEmitter;

namespace {

// One set of figures serves both modes: gravity, accelerations, radii and rotation are all filled
// in, and the caller picks only mode and position type.
ParticleConfig benchConfig(ParticleConfig::Mode mode, ParticleConfig::PositionType type) {
    ParticleConfig c;
    c.valid = true;
    c.mode = mode;
    c.positionType = type;
    c.maxParticles = 200;
    c.lifespan = {1.5f, 0.5f};
    // Pool size over lifespan: 200 / 1.5 is about 133 particles a second, the rate that keeps
    // roughly 200 alive.
    c.emissionRate = 200 / 1.5f;
    c.angle = {90, 40};
    c.speed = {120, 30};
    c.gravity = {0, -80};
    c.radialAcceleration = {10, 5};
    c.tangentialAcceleration = {20, 5};
    c.maxRadius = {80, 10};
    c.minRadius = {5, 2};
    c.rotatePerSecond = {120, 30};
    c.startSize = {24, 6};
    c.finishSize = {6, 2};
    c.rotationEnd = {360, 90};
    c.startColor = {1, 0.8f, 0.6f, 1};
    c.startColorVariance = {0, 0.2f, 0.2f, 0};
    c.finishColor = {1, 1, 1, 0};
    return c;
}

}  // namespace

int main() {
    using Clock = std::chrono::steady_clock;
    // A fixed seed, so that each run of the program starts from the same random sequence.
    engine::Random rnd(42);
    ParticleEmitter systems[] = {
        {benchConfig(ParticleConfig::Mode::Gravity, ParticleConfig::PositionType::Free), rnd},
        {benchConfig(ParticleConfig::Mode::Radius, ParticleConfig::PositionType::Grouped), rnd},
        {benchConfig(ParticleConfig::Mode::Gravity, ParticleConfig::PositionType::Relative), rnd},
    };
    std::vector<engine::Quad> quads[3];
    const float dt = 1.0f / 60;
    // The warm-up is 2 s of emission against a lifespan of 1.5 s, so the systems have filled up
    // before counting starts.
    const int warmup = 120, frames = 600;
    double updateSeconds = 0, fillSeconds = 0;
    size_t quadTotal = 0;
    for (int f = 0; f < warmup + frames; ++f) {
        engine::Affine node;
        // x climbs from 300 to just over 399, then jumps back every 120 frames.
        node.tx = 300 + 100 * static_cast<float>(f % 120) / 120;  // a moving emitter
        node.ty = 400;
        auto t0 = Clock::now();
        for (auto& s : systems) s.update(dt, node, {});
        auto t1 = Clock::now();
        for (int i = 0; i < 3; ++i) systems[i].fillQuads(quads[i], node, {}, {32, 32});
        auto t2 = Clock::now();
        // Warm-up frames do the same work, clock readings included, but add nothing to the sums.
        if (f < warmup) continue;
        updateSeconds += std::chrono::duration<double>(t1 - t0).count();
        fillSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Counted after the last clock reading, so the loop costs neither figure anything.
        for (auto& q : quads) quadTotal += q.size();
    }
    double perFrameUs = (updateSeconds + fillSeconds) * 1e6 / frames;
    std::printf("particles: 3 systems x 200, %d frames after %d warm-up frames\n", frames, warmup);
    std::printf("  live quads per frame: %.1f\n", static_cast<double>(quadTotal) / frames);
    std::printf("  update:   %8.2f us/frame\n", updateSeconds * 1e6 / frames);
    std::printf("  quads:    %8.2f us/frame\n", fillSeconds * 1e6 / frames);
    // A 60 Hz frame is about 16667 us, so a total of 167 us prints as 1.00%.
    std::printf("  total:    %8.2f us/frame (%.2f%% of a 60 Hz frame)\n", perFrameUs,
                perFrameUs / (1e6 / 60) * 100);
    // Time per frame times frames is the whole measured time, shared out here over all counted
    // quads.
    std::printf("  per quad: %8.3f us\n", perFrameUs * frames / static_cast<double>(quadTotal));
    return 0;
}
