/*
 * Simulates a pool of particles and turns the live ones into quads. The live particles fill the
 * first count_ slots of pool_, and update(), emit() and setTotalParticles() all keep that packing.
 * update() first ages and moves what is alive through advance(), then converts the elapsed time
 * into births through emit(). fillQuads() changes no state: it combines each particle's stored
 * origin and offset with the transforms passed in, so it needs the node's current placement on
 * each call.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Each channel takes its own random draw, so a variance shifts the hue as well as the brightness.
// Clamping keeps both ends of the fade within 0 to 1.
Color4F sampleColor(const Color4F& base, const Color4F& var, Random& rnd) {
    Color4F c;
    c.r = clamp01(base.r + var.r * rnd.nextMinus1To1());
    c.g = clamp01(base.g + var.g * rnd.nextMinus1To1());
    c.b = clamp01(base.b + var.b * rnd.nextMinus1To1());
    c.a = clamp01(base.a + var.a * rnd.nextMinus1To1());
    return c;
}

float sample(const Varied& v, Random& rnd) { return v.base + v.variance * rnd.nextMinus1To1(); }

// Clockwise degrees of a direction of travel, as node rotation counts them.
float headingDegrees(Vec2 v) { return -std::atan2(v.y, v.x) / kDegToRad; }

// Leaves out the translation, as suits offsets and axes, which have a direction and length but no
// place.
Vec2 linear(const Affine& m, Vec2 v) { return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y}; }

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }

}  // namespace

// The Random is kept by pointer and must outlive the emitter. An invalid config returns early with
// an empty pool and inactive, the state the other methods rely on.
ParticleEmitter::ParticleEmitter(ParticleConfig config, Random& random)
    : config_(std::move(config)), random_(&random) {
    if (!config_.valid) return;
    pool_.resize(static_cast<size_t>(config_.maxParticles));
    active_ = true;
}

void ParticleEmitter::setTotalParticles(size_t capacity) {
    pool_.resize(capacity);
    // Keeps count_ within the pool, since particles() and update() index up to it without a check.
    count_ = std::min(count_, capacity);
}

void ParticleEmitter::stopSystem() {
    active_ = false;
    // Drops the fraction of a particle still owed.
    emitCounter_ = 0;
}

void ParticleEmitter::resetSystem() {
    // The slots are not cleared: emit() overwrites every field that its mode reads.
    count_ = 0;
    elapsed_ = 0;
    emitCounter_ = 0;
    active_ = config_.valid;
}

bool ParticleEmitter::isFinished() const {
    return config_.valid && config_.duration >= 0 && !active_ && count_ == 0;
}

void ParticleEmitter::update(float dt, const Affine& nodeToParent, const Affine& parentToWorld) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!config_.valid || !(dt > 0)) return;

    for (size_t i = 0; i < count_;) {
        Particle& p = pool_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The particle moved in from the end has not been aged yet, so `i` stays put and the
            // same slot is visited again.
            p = pool_[--count_];  // order is not kept; the pool stays packed
            continue;
        }
        advance(p, dt);
        ++i;
    }

    if (!active_) return;
    // With a duration of 1, 0.9 elapsed and a step of 0.2, elapsed_ becomes 1.1 and emitTime 0.2 -
    // 0.1 = 0.1, the part before the end.
    double emitTime = dt;
    elapsed_ += dt;
    if (config_.duration >= 0 && elapsed_ >= config_.duration) {
        // Only the part of the step inside the duration emits, so the total is rate * duration.
        emitTime -= elapsed_ - config_.duration;
        active_ = false;
    }
    // The fraction carries over between steps. At 50 per second and steps of 0.016 each step adds
    // 0.8: the first emits nothing, the second reaches 1.6, emits one and leaves 0.6.
    emitCounter_ += config_.emissionRate * std::max(emitTime, 0.0);

    // Stays zero for Grouped, whose particles are placed by the node's own transform in
    // fillQuads().
    Vec2 origin;
    if (config_.positionType == ParticleConfig::PositionType::Free) {
        Affine nodeToWorld = parentToWorld * nodeToParent;
        origin = {nodeToWorld.tx, nodeToWorld.ty};
    } else if (config_.positionType == ParticleConfig::PositionType::Relative) {
        origin = {nodeToParent.tx, nodeToParent.ty};
    }
    while (emitCounter_ >= 1 && count_ < pool_.size()) {
        emit(origin);
        // Counted down even when emit() creates nothing, so the loop ends whatever lifespans are
        // drawn.
        emitCounter_ -= 1;
    }
    // A full pool drops the backlog instead of bursting when room frees up.
    if (count_ == pool_.size()) emitCounter_ -= std::floor(emitCounter_);
}

// Needs a free slot: the caller checks count_ against the pool size. Births follow the ageing loop
// in update(), so a new particle first moves in the next step.
void ParticleEmitter::emit(Vec2 origin) {
    const ParticleConfig& c = config_;
    Random& rnd = *random_;
    float life = sample(c.lifespan, rnd);
    // Leaves before a slot is taken, and keeps the divisions by `life` below away from zero.
    if (life <= 0) return;

    Particle& p = pool_[count_++];
    p.timeToLive = life;
    p.origin = origin;
    p.spawnOffset = {c.sourcePositionVariance.x * rnd.nextMinus1To1(),
                     c.sourcePositionVariance.y * rnd.nextMinus1To1()};
    p.pos = p.spawnOffset;

    p.color = sampleColor(c.startColor, c.startColorVariance, rnd);
    Color4F end = sampleColor(c.finishColor, c.finishColorVariance, rnd);
    // Rates are per second, so the finish value is reached as the life runs out: red going from 1
    // to 0 over 2 seconds changes by -0.5 per second.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life,
                    (end.b - p.color.b) / life, (end.a - p.color.a) / life};

    p.size = std::max(0.0f, sample(c.startSize, rnd));
    // A negative base holds the birth size, whatever finish variance is set.
    float endSize = c.finishSize.base < 0 ? p.size : std::max(0.0f, sample(c.finishSize, rnd));
    p.deltaSize = (endSize - p.size) / life;

    p.rotation = sample(c.rotationStart, rnd);
    p.deltaRotation = (sample(c.rotationEnd, rnd) - p.rotation) / life;

    // The launch direction in gravity mode, the starting place on the orbit in radius mode.
    float angle = sample(c.angle, rnd) * kDegToRad;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        float speed = sample(c.speed, rnd);
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = sample(c.radialAcceleration, rnd);
        p.tangentialAccel = sample(c.tangentialAcceleration, rnd);
        if (c.rotationIsDir) p.rotation = headingDegrees(p.velocity);
    } else {
        p.angle = angle;
        p.radius = sample(c.maxRadius, rnd);
        p.deltaRadius = (sample(c.minRadius, rnd) - p.radius) / life;
        p.angularSpeed = sample(c.rotatePerSecond, rnd) * kDegToRad;
        // Puts the particle on its orbit at once, as it may be drawn before advance() first runs.
        p.pos = p.spawnOffset + Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
}

void ParticleEmitter::advance(Particle& p, float dt) const {
    if (config_.mode == ParticleConfig::Mode::Gravity) {
        // A particle exactly on its origin has no outward direction, so the vector stays zero and
        // only gravity acts on it.
        Vec2 radial;
        float len = p.pos.length();
        if (len > 0) radial = p.pos * (1.0f / len);
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = config_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        // Velocity is updated before position, so the step already moves at the new speed.
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
        if (config_.rotationIsDir) p.rotation = headingDegrees(p.velocity);
    } else {
        p.angle += p.angularSpeed * dt;
        p.radius += p.deltaRadius * dt;
        // Recomputed from angle and radius instead of accumulated, with spawnOffset as the centre
        // of the orbit.
        p.pos = p.spawnOffset + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    if (!(config_.mode == ParticleConfig::Mode::Gravity && config_.rotationIsDir))
        p.rotation += p.deltaRotation * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    // Colours may step slightly past their range here; fillQuads() clamps them.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
}

void ParticleEmitter::fillQuads(std::vector<Quad>& out, const Affine& nodeToParent,
                                const Affine& parentToWorld, Size textureSize,
                                const Rect& uvRect) const {
    out.clear();
    Affine nodeToWorld = parentToWorld * nodeToParent;
    Affine originToWorld;  // Free: origins are window points already
    if (config_.positionType == ParticleConfig::PositionType::Relative)
        originToWorld = parentToWorld;
    if (config_.positionType == ParticleConfig::PositionType::Grouped) originToWorld = nodeToWorld;

    float w = textureSize.width, h = textureSize.height;
    // A 64 by 32 texture gives aspectX 1 and aspectY 0.5, so a particle of size 10 is drawn 10
    // wide and 5 high. An empty size falls back to a square.
    float aspectX = (w > 0 && h > w) ? w / h : 1.0f;
    float aspectY = (h > 0 && w > h) ? h / w : 1.0f;
    float u0 = uvRect.minX(), u1 = uvRect.maxX(), vTop = uvRect.minY(), vBottom = uvRect.maxY();

    for (const Particle& p : particles()) {
        if (p.size <= 0) continue;
        // The origin goes through the space it was recorded in, the offset through the node's
        // present scale and rotation.
        Vec2 centre = originToWorld.apply(p.origin) + linear(nodeToWorld, p.pos);
        float r = p.rotation * kDegToRad;
        // At 90 degrees cs is 0 and sn is 1, so the quad's x axis points to (0, -1), a clockwise
        // turn with y up.
        float cs = std::cos(r), sn = std::sin(r);
        float half = p.size * 0.5f;
        // Clockwise turn of the quad's own x and y axes, then the node's transform.
        Vec2 ax = linear(nodeToWorld, Vec2(cs, -sn) * (half * aspectX));
        Vec2 ay = linear(nodeToWorld, Vec2(sn, cs) * (half * aspectY));

        float a = clamp01(p.color.a);
        // Clamped before multiplying, so that no channel exceeds alpha: red 1 at alpha 0.5 stores
        // 128 for both.
        Color4B color{toByte(clamp01(p.color.r) * a), toByte(clamp01(p.color.g) * a),
                      toByte(clamp01(p.color.b) * a), toByte(a)};
        Quad q;
        Vec2 bl = centre - ax - ay, br = centre + ax - ay, tl = centre - ax + ay,
             tr = centre + ax + ay;
        q.bl = {bl.x, bl.y, u0, vBottom, color};
        q.br = {br.x, br.y, u1, vBottom, color};
        q.tl = {tl.x, tl.y, u0, vTop, color};
        q.tr = {tr.x, tr.y, u1, vTop, color};
        out.push_back(q);
    }
}

}  // namespace engine
