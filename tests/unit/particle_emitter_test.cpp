/*
 * Pins down how an emitter turns a config, a seeded random source and a series of time steps into
 * live particles, mostly by comparing counts, positions and colours with values worked out by
 * hand. The tests start from stillConfig, change the fields they are about and step the emitter
 * with update, directly or through run. State is then read back through the particles, their count
 * and the active and finished flags, and in two tests through fillQuads. A particle appears at the
 * end of the step that emits it, so many tests make one separate update for the birth and count
 * age from there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Random.h"
#include "engine/particles/ParticleEmitter.h"
#include "particle_test_support.h"

using engine::Affine;
using engine::ParticleConfig;
using engine::ParticleEmitter;
using engine::Vec2;
using particle_test::stillConfig;

namespace {

// Steps of a power of two keep time sums exact, so counts can be compared exactly.
constexpr float kDt = 1.0f / 64;

void run(ParticleEmitter& e, float seconds, float dt = kDt) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i)
        e.update(dt, {}, {});
}

// One particle, born at the end of the first step.
ParticleConfig single(ParticleConfig c) {
    // 64 a second for 1/64 second is exactly one particle. Callers may change the other fields
    // afterwards, but a new rate or duration would break that product.
    c.emissionRate = 64;
    c.duration = kDt;
    return c;
}

}  // namespace

TEST(ParticleEmitterTest, EmitsAtTheRate) {
    // The expected count is rate times seconds with the fraction dropped: 3 a second for 0.75
    // seconds is 2.25, so 2. The largest, 500, just fits the pool size that stillConfig sets.
    struct Case {
        float rate, dt, seconds;
        size_t expected;
    } cases[] = {
        {64, kDt, 0.5f, 32},  {10, kDt, 0.5f, 5},      {100, 1.0f / 32, 0.75f, 75},
        {3, 0.25f, 0.75f, 2}, {1000, 0.5f, 0.5f, 500},  // a long step emits its whole share at once
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rate);
        engine::Random rnd(3);
        ParticleConfig c = stillConfig();
        c.emissionRate = k.rate;
        // Outlives the longest run, so no particle dies and the live count equals the number
        // emitted.
        c.lifespan = {10, 0};
        ParticleEmitter e(c, rnd);
        run(e, k.seconds, k.dt);
        EXPECT_EQ(e.particleCount(), k.expected);
    }
}

TEST(ParticleEmitterTest, FiniteDurationEmitsRateTimesDurationWhateverTheStep) {
    // 80 a second for 0.5 seconds is 40, however the steps fall. At 0.375 the second step crosses
    // the end and may only emit for the remaining 0.125 seconds: 30 and then 10. At 2.0 a single
    // step covers the whole duration and must still stop at 40.
    for (float dt : {1.0f / 64, 1.0f / 16, 0.375f, 2.0f}) {
        SCOPED_TRACE(dt);
        engine::Random rnd(3);
        ParticleConfig c = stillConfig();
        c.emissionRate = 80;
        c.duration = 0.5f;
        c.lifespan = {10, 0};
        ParticleEmitter e(c, rnd);
        run(e, 2, dt);
        EXPECT_EQ(e.particleCount(), 40u);
        EXPECT_FALSE(e.isActive());
    }
}

TEST(ParticleEmitterTest, ParticlesLiveTheirLifespan) {
    engine::Random rnd(3);
    ParticleConfig c = single(stillConfig());
    c.lifespan = {0.5f, 0};
    ParticleEmitter e(c, rnd);
    e.update(kDt, {}, {});
    ASSERT_EQ(e.particleCount(), 1u);
    // 31 steps after the birth the particle has 1/64 second left and still counts. The next step
    // uses up its life exactly, and it must be gone at zero, not one step later.
    run(e, 0.5f - kDt);
    EXPECT_EQ(e.particleCount(), 1u);
    e.update(kDt, {}, {});
    EXPECT_EQ(e.particleCount(), 0u);

    // Steady state of a continuous system: rate x life alive at once.
    engine::Random rnd2(3);
    ParticleEmitter steady(stillConfig(), rnd2);
    // Three seconds emit 192 particles, of which those from the last second are still alive.
    run(steady, 3);
    EXPECT_EQ(steady.particleCount(), 64u);
}

TEST(ParticleEmitterTest, VariancesStayInTheirRanges) {
    engine::Random rnd(11);
    ParticleConfig c = stillConfig();
    c.emissionRate = 2000;
    // Raises the pool above the 1000 particles that the single half-second step emits; with
    // stillConfig's 500 the count below would fail.
    c.maxParticles = 2000;
    c.lifespan = {2, 0.5f};
    c.startSize = {20, 5};
    c.startColor = {0.5f, 0.5f, 0.5f, 1};
    c.startColorVariance = {0.25f, 0, 0.8f, 0};  // blue overshoots and must clamp
    ParticleEmitter e(c, rnd);
    e.update(0.5f, {}, {});
    ASSERT_EQ(e.particleCount(), 1000u);
    // The starting values lie outside the possible ranges (life up to 2.5, size up to 25), so the
    // first particle replaces them all.
    float minLife = 9, maxLife = 0, minSize = 99, maxSize = 0;
    // All particles were born at the end of the only step, so timeToLive still holds the full life
    // drawn for each one. A second step would shift the whole range down.
    for (const engine::Particle& p : e.particles()) {
        minLife = std::min(minLife, p.timeToLive), maxLife = std::max(maxLife, p.timeToLive);
        minSize = std::min(minSize, p.size), maxSize = std::max(maxSize, p.size);
        EXPECT_GE(p.color.r, 0.25f);
        EXPECT_LE(p.color.r, 0.75f);
        EXPECT_GE(p.color.b, 0.0f);
        EXPECT_LE(p.color.b, 1.0f);
    }
    EXPECT_GE(minLife, 1.5f);
    EXPECT_LE(maxLife, 2.5f);
    EXPECT_LT(minLife, 1.6f);  // the variance is used, not ignored
    EXPECT_GT(maxLife, 2.4f);
    EXPECT_GE(minSize, 15.0f);
    EXPECT_LE(maxSize, 25.0f);
    // Sizes span 15 to 25, so the spread can reach 10 but not pass it; the small margin allows for
    // float rounding. The lower limit of 9 fails if the variance is dropped or halved.
    EXPECT_LT(maxSize - minSize, 10.0f + 1e-4f);
    EXPECT_GT(maxSize - minSize, 9.0f);
}

TEST(ParticleEmitterTest, ColourAndSizeGoFromStartToFinish) {
    engine::Random rnd(3);
    ParticleConfig c = single(stillConfig());
    c.startColor = {1, 0, 0, 1};
    c.finishColor = {0, 0, 1, 0};
    c.startSize = {10, 0};
    c.finishSize = {30, 0};
    ParticleEmitter e(c, rnd);
    e.update(kDt, {}, {});
    // Half of the one-second life, so every value should be midway: size 10 to 30 gives 20, red 1
    // to 0 gives 0.5.
    run(e, 0.5f);
    ASSERT_EQ(e.particleCount(), 1u);
    const engine::Particle& p = e.particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-4);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4);
    EXPECT_NEAR(p.size, 20, 1e-3);

    std::vector<engine::Quad> quads;
    e.fillQuads(quads, {}, {}, {16, 16});
    // Red and blue are 0.5 times alpha 0.5, or 0.25, which is 63.75 of 255 and rounds to 64; alpha
    // is 127.5 and rounds to 128.
    ASSERT_EQ(quads.size(), 1u);
    // Premultiplied: rgb scaled by alpha.
    EXPECT_EQ(quads[0].tl.color, (engine::Color4B{64, 0, 64, 128}));
    EXPECT_EQ(quads[0].br.color, quads[0].tl.color);

    // 32 + 31 = 63 of 64 steps are now lived. One more would remove the particle, and index 0
    // would no longer be valid.
    run(e, 0.5f - kDt);
    EXPECT_NEAR(e.particles()[0].color.a, 1.0f / 64, 1e-4);  // one step before the end

    ParticleConfig keep = single(stillConfig());
    keep.startSize = {12, 4};
    keep.finishSize = {-1, 3};  // -1: keep the start size, variance or not
    ParticleEmitter k(keep, rnd);
    k.update(kDt, {}, {});
    // The variance puts this anywhere from 8 to 16, so the test compares with the size at birth
    // rather than with a fixed number.
    float born = k.particles()[0].size;
    run(k, 0.5f);
    EXPECT_FLOAT_EQ(k.particles()[0].size, born);
}

TEST(ParticleEmitterTest, GravityModeMovesParticles) {
    // Semi-implicit Euler updates the speed before the position, so gravity overshoots the exact
    // -50 a little: -100 * (64 * 65 / 2) / 64^2 = -50.8. Hence the tolerance of 1 where gravity
    // acts.
    struct Case {
        const char* what;
        float angle, speed, radial, tangential;
        Vec2 gravity;
        Vec2 expected;  // after 1 s, semi-implicit Euler at 64 steps
        float tolerance;
    } cases[] = {
        {"speed along the angle", 90, 100, 0, 0, {0, 0}, {0, 100}, 0.01f},
        {"gravity pulls", 0, 0, 0, 0, {0, -100}, {0, -50}, 1.0f},
        {"speed and gravity", 0, 60, 0, 0, {0, -100}, {60, -50}, 1.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        engine::Random rnd(3);
        ParticleConfig c = single(stillConfig());
        c.lifespan = {5, 0};
        c.angle = {k.angle, 0};
        c.speed = {k.speed, 0};
        c.gravity = k.gravity;
        ParticleEmitter e(c, rnd);
        // The birth step does not move the particle, so the run after it covers exactly one second
        // of motion.
        e.update(kDt, {}, {});
        run(e, 1);
        Vec2 p = e.particles()[0].pos;
        EXPECT_NEAR(p.x, k.expected.x, k.tolerance);
        EXPECT_NEAR(p.y, k.expected.y, k.tolerance);
    }
}

TEST(ParticleEmitterTest, RadialAndTangentialAccelerationActAboutTheBirthPoint) {
    // Returns where the particle is one second after birth. The speed of 50 along x matters: at
    // the birth point itself there is no outward direction, and once the particle has moved right,
    // radial means along x and tangential means along y.
    auto after = [](float radial, float tangential) {
        engine::Random rnd(3);
        ParticleConfig c = single(stillConfig());
        c.lifespan = {5, 0};
        c.angle = {0, 0};
        c.speed = {50, 0};
        c.radialAcceleration = {radial, 0};
        c.tangentialAcceleration = {tangential, 0};
        ParticleEmitter e(c, rnd);
        e.update(kDt, {}, {});
        run(e, 1);
        return e.particles()[0].pos;
    };
    Vec2 plain = after(0, 0);
    EXPECT_NEAR(plain.x, 50, 0.01);
    // The limits are loose on purpose of the estimate: a constant 100 along x would add about 50
    // to the plain 50, and -30 would take off about 15, leaving 35.
    EXPECT_GT(after(100, 0).x, 90);  // pushed outwards
    EXPECT_LT(after(-30, 0).x, 40);  // pulled back
    EXPECT_GT(after(0, 100).y, 20);  // turned counter-clockwise
    EXPECT_LT(after(0, -100).y, -20);
}

TEST(ParticleEmitterTest, RadiusModeOrbits) {
    engine::Random rnd(3);
    ParticleConfig c = single(stillConfig());
    c.mode = ParticleConfig::Mode::Radius;
    // The radius falls from 100 to 0 over the life, so two seconds make it shrink by 50 a second
    // while the angle grows by 90 degrees a second.
    c.lifespan = {2, 0};
    c.angle = {0, 0};
    c.maxRadius = {100, 0};
    c.minRadius = {0, 0};
    c.rotatePerSecond = {90, 0};
    ParticleEmitter e(c, rnd);
    e.update(kDt, {}, {});
    EXPECT_NEAR(e.particles()[0].pos.x, 100, 1e-3);
    EXPECT_NEAR(e.particles()[0].pos.y, 0, 1e-3);
    run(e, 1);  // a quarter turn counter-clockwise, half way from the max to the min radius
    EXPECT_NEAR(e.particles()[0].pos.x, 0, 0.01);
    EXPECT_NEAR(e.particles()[0].pos.y, 50, 0.01);
    run(e, 0.5f);  // 135 degrees at radius 25
    EXPECT_NEAR(e.particles()[0].pos.x, -17.678f, 0.01);
    EXPECT_NEAR(e.particles()[0].pos.y, 17.678f, 0.01);
}

TEST(ParticleEmitterTest, SpinTurnsFromStartToEndOrFollowsTheHeading) {
    engine::Random rnd(3);
    ParticleConfig c = single(stillConfig());
    c.rotationStart = {0, 0};
    c.rotationEnd = {180, 0};
    ParticleEmitter spin(c, rnd);
    spin.update(kDt, {}, {});
    run(spin, 0.5f);
    EXPECT_NEAR(spin.particles()[0].rotation, 90, 1e-3);

    // The rotationEnd of 180 stays in the config, so the angles expected below also show that the
    // heading replaces the start and end rotation. Rotation counts clockwise and the heading
    // counter-clockwise, which is why the sign flips.
    c.rotationIsDir = true;
    c.angle = {90, 0};
    c.speed = {100, 0};
    c.gravity = {100, 0};
    c.lifespan = {5, 0};
    ParticleEmitter heading(c, rnd);
    heading.update(kDt, {}, {});
    EXPECT_NEAR(heading.particles()[0].rotation, -90, 1e-3);  // going up = 90 degrees anticlockwise
    run(heading, 1);                                          // velocity now (100, 100)
    EXPECT_NEAR(heading.particles()[0].rotation, -45, 0.5);
}

TEST(ParticleEmitterTest, FiniteSystemFinishesOnlyWhenTheLastParticleDies) {
    engine::Random rnd(3);
    ParticleConfig c = stillConfig();
    c.duration = 0.25f;
    c.lifespan = {1, 0};
    ParticleEmitter e(c, rnd);
    EXPECT_TRUE(e.isActive());
    EXPECT_FALSE(e.isFinished());
    run(e, 0.25f);
    EXPECT_FALSE(e.isActive());
    EXPECT_EQ(e.particleCount(), 16u);
    // The 63 steps outlast every particle but the newest, which has one step of life left.
    run(e, 1.0f - kDt);
    EXPECT_EQ(e.particleCount(), 1u);  // the one born at the end of the last emitting step
    EXPECT_FALSE(e.isFinished());
    e.update(kDt, {}, {});
    EXPECT_EQ(e.particleCount(), 0u);
    EXPECT_TRUE(e.isFinished());

    // A reset gives back the full duration as well as the active state: another 0.25 seconds emits
    // 16 particles again.
    e.resetSystem();
    EXPECT_TRUE(e.isActive());
    EXPECT_FALSE(e.isFinished());
    run(e, 0.25f);
    EXPECT_EQ(e.particleCount(), 16u);

    // Stopped early, a finite system finishes once drained.
    e.stopSystem();
    run(e, 1);
    EXPECT_TRUE(e.isFinished());
}

TEST(ParticleEmitterTest, EndlessSystemNeverFinishes) {
    engine::Random rnd(3);
    ParticleEmitter e(stillConfig(), rnd);
    run(e, 30, 0.25f);
    EXPECT_TRUE(e.isActive());
    EXPECT_FALSE(e.isFinished());
    e.stopSystem();
    // Twice the one-second life, so everything emitted before the stop has died. Being stopped and
    // empty is still not finished for a system without an end.
    run(e, 2);
    EXPECT_EQ(e.particleCount(), 0u);
    EXPECT_FALSE(e.isActive());
    EXPECT_FALSE(e.isFinished());  // the game may still hold it, hidden or parked
}

TEST(ParticleEmitterTest, PoolIsCappedAndReusedWithoutBursts) {
    engine::Random rnd(3);
    ParticleConfig c = stillConfig();
    c.maxParticles = 20;
    c.emissionRate = 64;
    c.lifespan = {0.5f, 0};
    ParticleEmitter e(c, rnd);
    std::vector<engine::Quad> quads;
    // 32 particles are due in this time but only 20 fit, so the pool is full before the storage
    // addresses are taken.
    run(e, 0.5f);
    EXPECT_EQ(e.particleCount(), 20u);
    e.fillQuads(quads, {}, {}, {8, 8});
    // Taken after the first fill, when both buffers have reached their working size. Equal
    // addresses after 200 more steps show that neither was reallocated on the way.
    const engine::Particle* pool = e.particles().data();
    const engine::Quad* quadStore = quads.data();
    size_t most = 0;
    for (int i = 0; i < 200; ++i) {
        e.update(kDt, {}, {});
        e.fillQuads(quads, {}, {}, {8, 8});
        most = std::max(most, e.particleCount());
        // Freed slots refill at the rate, not with the backlog of the time the pool was full.
        EXPECT_LE(e.particleCount(), 20u);
    }
    EXPECT_EQ(most, 20u);
    EXPECT_EQ(e.particles().data(), pool);
    EXPECT_EQ(quads.data(), quadStore);

    // Lowering the limit drops live particles at once, without waiting for an update.
    e.setTotalParticles(5);
    EXPECT_EQ(e.totalParticles(), 5u);
    EXPECT_EQ(e.particleCount(), 5u);
    e.setTotalParticles(100);
    run(e, 1);
    // With room to spare, the count settles at rate times life again: 64 * 0.5 = 32.
    EXPECT_EQ(e.particleCount(), 32u);
}

TEST(ParticleEmitterTest, SameSeedSameParticles) {
    ParticleConfig c = stillConfig();
    c.angle = {0, 180};
    c.speed = {50, 30};
    c.startSize = {10, 5};
    c.sourcePositionVariance = {20, 20};
    // Builds a new random source and emitter on each call, so the seed is the only thing that
    // differs between runs. The comparison is exact, so even the order of the particles has to
    // repeat.
    auto positions = [&](uint64_t seed) {
        engine::Random rnd(seed);
        ParticleEmitter e(c, rnd);
        run(e, 0.5f);
        std::vector<float> out;
        for (const engine::Particle& p : e.particles())
            out.insert(out.end(), {p.pos.x, p.pos.y, p.size});
        return out;
    };
    EXPECT_EQ(positions(5), positions(5));
    EXPECT_NE(positions(5), positions(6));
}
