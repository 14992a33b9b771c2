#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Renderer.h"

namespace engine {

class Random;

// The simulation of one particle system, without any node or GL: a fixed pool of particles
// that only allocates when its capacity changes.
//
// Placement: each call takes where the emitting node stands right now, as its node-to-parent
// transform and its parent's node-to-world transform (identity when it has no parent). New
// particles are born at the node's origin (node space (0, 0)) plus the source position
// variance. Sizes, speeds and offsets are in node units, so the node's current scale and
// rotation apply to every particle. The position type decides what an emitter move does to
// particles already born:
//   Free      they stay put in the window;
//   Relative  they stay put in the parent's space, so they follow the parent only;
//   Grouped   they move with the node.
// Quads come out in window design units, ready for Renderer::drawQuads.
class ParticleEmitter {
public:
    // An invalid config gives an emitter that never emits, never finishes and draws nothing.
    ParticleEmitter(ParticleConfig config, Random& random);
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    const ParticleConfig& config() const { return config_; }

    // Ages and moves the live particles by dt seconds, drops the dead, then emits what the
    // rate gives for this step while the system is active.
    void update(float dt, const Affine& nodeToParent, const Affine& parentToWorld);

    // Replaces `out` (its capacity is kept) with one quad per visible particle: a square of
    // the particle's size, stretched to the texture's aspect along its shorter side, turned by
    // its rotation, coloured premultiplied. `uvRect` is in texture fractions, y down from the
    // image's top row: the top corners get uvRect.minY.
    void fillQuads(std::vector<Quad>& out, const Affine& nodeToParent, const Affine& parentToWorld,
                   Size textureSize, const Rect& uvRect = Rect(0, 0, 1, 1)) const;

    // Stops emitting; live particles play out.
    void stopSystem();
    // Kills every particle and starts emitting from time zero.
    void resetSystem();

    bool isActive() const { return active_; }
    // A finite system whose emission is over and whose last particle has died. The node
    // removes itself from its parent then. Endless systems never finish, even when stopped.
    bool isFinished() const;
    size_t particleCount() const { return count_; }
    size_t totalParticles() const { return pool_.size(); }
    // Resizes the pool; particles beyond the new capacity are dropped.
    void setTotalParticles(size_t capacity);
    double elapsed() const { return elapsed_; }
    std::span<const Particle> particles() const { return {pool_.data(), count_}; }

private:
    void advance(Particle& p, float dt) const;
    void emit(Vec2 origin);

    ParticleConfig config_;
    Random* random_;
    std::vector<Particle> pool_;
    size_t count_ = 0;
    double elapsed_ = 0;
    double emitCounter_ = 0;
    bool active_ = false;
};

}  // namespace engine
