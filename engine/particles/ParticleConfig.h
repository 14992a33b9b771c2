#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/BlendFunc.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class FileSystem;

// A value drawn per particle as base + variance * r, r uniform in [-1, 1).
struct Varied {
    float base = 0;
    float variance = 0;
};

// The emitter settings of a particle-designer plist. Angles are in degrees: emission angles
// counter-clockwise from +x, spin (rotationStart/End) clockwise like node rotation. Lengths
// are in the emitting node's units. A key the file lacks keeps the default written here.
struct ParticleConfig {
    enum class Mode { Gravity = 0, Radius = 1 };
    // Free: born particles stay where they were born in the window. Relative: they stay in
    // the node's parent (follow the parent, not the node). Grouped: they move with the node.
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

    // False for a file that could not be read or parsed; such a system draws nothing.
    bool valid = false;
    std::string sourceName;  // the file name given to parse(), for logs and the texture key

    int maxParticles = 100;
    float duration = -1;       // seconds; negative = endless
    float emissionRate = 100;  // per second; from the file or maxParticles / lifespan
    Mode mode = Mode::Gravity;
    PositionType positionType = PositionType::Free;
    BlendFunc blendFunc = BlendFunc::premultiplied();

    Varied lifespan{1, 0};
    Varied angle{90, 0};
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{1, 1, 1, 1}, finishColorVariance{0, 0, 0, 0};
    Varied startSize{16, 0};
    Varied finishSize{-1, 0};  // base -1: each particle keeps its start size
    Varied rotationStart, rotationEnd;

    // The designer's canvas position of the emitter. Not applied by the emitter: particles
    // are born at the node's origin plus the variance.
    Vec2 sourcePosition;
    Vec2 sourcePositionVariance;

    // Gravity mode.
    Vec2 gravity;
    Varied speed;
    Varied radialAcceleration, tangentialAcceleration;
    bool rotationIsDir = false;  // spin follows the direction of travel

    // Radius mode: particles orbit the origin, from the max radius towards the min radius.
    Varied maxRadius, minRadius;
    Varied rotatePerSecond;  // degrees per second, counter-clockwise

    // The texture: the embedded image when there is one (decode textureImage, cache it under
    // textureKey()), else the asset textureFileName.
    std::string textureFileName;
    std::vector<uint8_t> textureImage;  // image file bytes from textureImageData, else empty

    // Reads a plist. Any failure gives one log line and a config with valid == false.
    // A broken file is logged; with a reporter, only the first time it is seen.
    static ParticleConfig parse(std::span<const uint8_t> bytes, std::string_view sourceName,
                                const FileSystem* reporter = nullptr);
    static ParticleConfig load(const FileSystem& files, const std::string& name);

    // The pair to draw the emitter's premultiplied quads with: a straight-alpha source
    // factor (SRC_ALPHA) in the file becomes ONE, which gives the look the file was made for.
    BlendFunc drawBlendFunc() const;

    // The texture cache key: the file name, or for embedded pixels the file name qualified by
    // this plist's name, since two plists may embed different images under one name.
    std::string textureKey() const;
    bool hasEmbeddedTexture() const { return !textureImage.empty(); }
};

}  // namespace engine
