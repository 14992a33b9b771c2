/*
 * Checks the geometry that fillQuads makes from live particles: where the quads sit when the node
 * or its parent moves, and their size, rotation, texture coordinates and aspect. The tests step an
 * emitter with a pair of transforms, then ask quadsOf for fresh quads and compare centres and
 * corners. The same transforms should go to update and to quadsOf, because both take part in
 * placing a particle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/Random.h"
#include "engine/particles/ParticleEmitter.h"
#include "particle_test_support.h"

using engine::Affine;
using engine::ParticleConfig;
using engine::ParticleEmitter;
using engine::Quad;
using engine::Vec2;
using particle_test::centre;
using particle_test::stillConfig;
using particle_test::translate;

namespace {

constexpr float kDt = 1.0f / 64;

// Emits one particle in total, not one in each step: 64 a second times a duration of 1/64 second
// is 1, and later steps only age and move it.
ParticleConfig onePerStep(ParticleConfig::PositionType type) {
    ParticleConfig c = stillConfig();
    c.positionType = type;
    c.emissionRate = 64;
    c.duration = kDt;
    return c;
}

// Starts from an empty vector on each call, so the result holds this call's quads alone. The
// default texture is square, which keeps width and height equal to the particle size.
std::vector<Quad> quadsOf(const ParticleEmitter& e, const Affine& nodeToParent,
                          const Affine& parentToWorld, engine::Size texture = {8, 8},
                          const engine::Rect& uv = {0, 0, 1, 1}) {
    std::vector<Quad> out;
    e.fillQuads(out, nodeToParent, parentToWorld, texture, uv);
    return out;
}

}  // namespace

// One still particle is born with the node at (100, 100) in a parent at (0, 0); then the node
// moves to (200, 100) and afterwards the parent to (0, 50).
TEST(ParticleQuadsTest, PositionTypeDecidesWhatMovingTheEmitterDoes) {
    using PT = ParticleConfig::PositionType;
    // Free particles stay put in the world, Relative ones move with the parent only, and Grouped
    // ones with both. So the parent's 50 up takes Relative from y 100 to 150, while Free stays at
    // 100.
    struct Case {
        PT type;
        Vec2 afterNodeMove, afterParentMove;
    } cases[] = {
        {PT::Free, {100, 100}, {100, 100}},
        {PT::Relative, {100, 100}, {100, 150}},
        {PT::Grouped, {200, 100}, {200, 150}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.type));
        engine::Random rnd(3);
        ParticleEmitter e(onePerStep(k.type), rnd);
        e.update(kDt, translate(100, 100), {});
        ASSERT_EQ(e.particleCount(), 1u);
        EXPECT_EQ(centre(quadsOf(e, translate(100, 100), {})[0]), Vec2(100, 100));

        e.update(kDt, translate(200, 100), {});
        EXPECT_EQ(centre(quadsOf(e, translate(200, 100), {})[0]), k.afterNodeMove);

        e.update(kDt, translate(200, 100), translate(0, 50));
        EXPECT_EQ(centre(quadsOf(e, translate(200, 100), translate(0, 50))[0]), k.afterParentMove);
    }
}

TEST(ParticleQuadsTest, FreeParticlesTrailAMovingEmitter) {
    engine::Random rnd(3);
    ParticleConfig c = stillConfig();
    c.emissionRate = 64;
    ParticleEmitter e(c, rnd);
    // Emits one particle a step, with the node at x 0, 10, 20 and 30. Each must keep the x of its
    // own birth; if they followed the node, all four would sit at 30.
    for (int i = 0; i < 4; ++i) e.update(kDt, translate(10.0f * i, 0), translate(0, 5));
    std::vector<Quad> quads = quadsOf(e, translate(30, 0), translate(0, 5));
    ASSERT_EQ(quads.size(), 4u);
    std::vector<float> xs;
    for (const Quad& q : quads) {
        xs.push_back(centre(q).x);
        EXPECT_FLOAT_EQ(centre(q).y, 5);
    }
    // Puts the positions in a fixed order, so the test does not depend on the order of the pool.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{0, 10, 20, 30}));
}

TEST(ParticleQuadsTest, QuadsAreSizedTurnedAndScaledWithTheNode) {
    engine::Random rnd(3);
    ParticleConfig c = onePerStep(ParticleConfig::PositionType::Grouped);
    c.startSize = {10, 0};
    c.speed = {20, 0};
    c.angle = {0, 0};
    c.rotationStart = {90, 0};  // clockwise
    c.rotationEnd = {90, 0};
    ParticleEmitter e(c, rnd);
    e.update(kDt, {}, {});
    for (int i = 0; i < 32; ++i) e.update(kDt, {}, {});  // half a second: 10 units right

    // The last argument is a left, top, width and height: u runs from 0.25 to 0.25 + 0.5 = 0.75,
    // and v from 0.5 to 0.5 + 0.25 = 0.75. The corners keep their own u and v when the quad turns.
    Quad q = quadsOf(e, {}, {}, {8, 8}, {0.25f, 0.5f, 0.5f, 0.25f})[0];
    EXPECT_NEAR(centre(q).x, 10, 1e-4);
    // Turned a quarter clockwise: the image's top-left corner is now at the top right.
    EXPECT_NEAR(q.tl.x, 15, 1e-4);
    EXPECT_NEAR(q.tl.y, 5, 1e-4);
    EXPECT_NEAR(q.br.x, 5, 1e-4);
    EXPECT_NEAR(q.br.y, -5, 1e-4);
    EXPECT_FLOAT_EQ(q.tl.u, 0.25f);
    EXPECT_FLOAT_EQ(q.tl.v, 0.5f);
    EXPECT_FLOAT_EQ(q.br.u, 0.75f);
    EXPECT_FLOAT_EQ(q.br.v, 0.75f);

    // The node's scale of 2 about (100, 0) doubles both the offset and the quad.
    Affine scaled;
    scaled.a = scaled.d = 2;
    scaled.tx = 100;
    // The centre goes from 10 to 100 + 2 * 10 = 120, and the side from 10 to 20.
    Quad big = quadsOf(e, scaled, {})[0];
    EXPECT_NEAR(centre(big).x, 120, 1e-3);
    EXPECT_NEAR(big.tl.x - big.br.x, 20, 1e-3);
    EXPECT_NEAR(big.tl.y - big.br.y, 20, 1e-3);
}

TEST(ParticleQuadsTest, QuadKeepsTheTexturesAspect) {
    engine::Random rnd(3);
    ParticleConfig c = onePerStep(ParticleConfig::PositionType::Grouped);
    c.startSize = {10, 0};
    ParticleEmitter e(c, rnd);
    e.update(kDt, {}, {});
    // The particle size sets the longer side and the other follows the texture: 32 by 16 at size
    // 10 gives 10 by 5. A texture of no size has no aspect and gives a square.
    struct Case {
        engine::Size texture;
        float width, height;
    } cases[] = {{{32, 16}, 10, 5}, {{16, 32}, 5, 10}, {{0, 0}, 10, 10}};
    for (const Case& k : cases) {
        Quad q = quadsOf(e, {}, {}, k.texture)[0];
        EXPECT_NEAR(q.tr.x - q.bl.x, k.width, 1e-4);
        EXPECT_NEAR(q.tr.y - q.bl.y, k.height, 1e-4);
    }
}

TEST(ParticleQuadsTest, ParticlesOfNoSizeMakeNoQuads) {
    engine::Random rnd(3);
    ParticleConfig c = stillConfig();
    c.startSize = {0, 0};
    ParticleEmitter e(c, rnd);
    e.update(0.5f, {}, {});
    // The particles exist and count as alive, so the empty result comes from their size and not
    // from a lack of emission.
    EXPECT_GT(e.particleCount(), 0u);
    EXPECT_TRUE(quadsOf(e, {}, {}).empty());
}
