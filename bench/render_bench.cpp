// One synthetic game frame on the headless renderer, drawn batched and with one draw call per
// quad, side by side: draw calls per frame, milliseconds per frame, and the ratio.
//
//   render_bench [FRAMES]     (default 200 frames of each kind)
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextureCache.h"
#include "hosts/headless/EglContext.h"

using namespace engine;

namespace {

constexpr int kScreenW = 540, kScreenH = 960;
constexpr Size kDesign{768, 1024};
constexpr int kSprites = 300, kTextures = 20, kStamps = 1000;

// A soft round sprite, as most of the game's art is: opaque middle, fading rim.
Image spriteImage(int size, Color4B tint) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - size / 2.f, y + 0.5f - size / 2.f) / (size / 2.f);
            float a = std::clamp((1 - d) * 4, 0.f, 1.f);
            image.setPixel(
                x, y,
                {uint8_t(tint.r * a), uint8_t(tint.g * a), uint8_t(tint.b * a), uint8_t(255 * a)});
        }
    }
    return image;
}

Quad quadAt(float x, float y, float w, float h, float angle, Color4B color) {
    float c = std::cos(angle), s = std::sin(angle);
    auto corner = [&](float dx, float dy, float u, float v) {
        return QuadVertex{x + dx * c - dy * s, y + dx * s + dy * c, u, v, color};
    };
    return {corner(-w / 2, -h / 2, 0, 1), corner(w / 2, -h / 2, 1, 1), corner(-w / 2, h / 2, 0, 0),
            corner(w / 2, h / 2, 1, 0)};
}

struct Scene {
    std::vector<Texture2D*> textures;
    std::vector<std::unique_ptr<ParticleEmitter>> particles;
    std::vector<Quad> particleQuads;
    Texture2D* spark = nullptr;
    Texture2D* brush = nullptr;
    RenderTarget* canvas = nullptr;
    Quad quad;  // reused: nodes hand quads over one at a time
};

// Three systems of 200 live particles, each one batch.
void drawParticles(Renderer& r, Scene& scene, int frame) {
    for (size_t i = 0; i < scene.particles.size(); ++i) {
        Affine at;
        at.tx = 200.0f + 180.0f * static_cast<float>(i);
        at.ty = 300.0f + 10.0f * std::sin(static_cast<float>(frame) * 0.1f);
        scene.particles[i]->update(1.0f / 60, at, Affine());
        scene.particles[i]->fillQuads(scene.particleQuads, at, Affine(),
                                      scene.spark->contentSize());
        r.drawQuads(scene.spark, scene.particles[i]->config().drawBlendFunc(),
                    scene.particleQuads.data(), scene.particleQuads.size());
    }
}

// An endless fountain that keeps 200 particles alive.
ParticleConfig fountain() {
    ParticleConfig c;
    c.valid = true;
    c.maxParticles = 200;
    c.lifespan = {2, 0};
    c.emissionRate = 100;
    c.speed = {80, 30};
    c.angle = {90, 40};
    c.gravity = {0, -30};
    c.startSize = {18, 6};
    c.finishSize = {6, 2};
    c.startColor = {1, 0.8f, 0.9f, 1};
    c.finishColor = {1, 1, 1, 0};
    c.blendFunc = BlendFunc::additive();
    return c;
}

void drawFrame(GLRenderer& r, Scene& scene, int frame) {
    r.beginFrame();
    // Sprites in runs of one texture, as siblings of one kind sit together in a scene.
    for (int i = 0; i < kSprites; ++i) {
        int t = i * kTextures / kSprites;
        float x = float((i * 37 + frame * 3) % 768), y = float((i * 53) % 1024);
        scene.quad = quadAt(x, y, 56, 56, float(i) * 0.1f, {255, 255, 255, 255});
        r.drawQuads(scene.textures[size_t(t)], BlendFunc::premultiplied(), &scene.quad, 1);
    }
    drawParticles(r, scene, frame);
    // Painting: many stamps of one brush into the face's render target.
    r.pushTarget(*scene.canvas);
    for (int i = 0; i < kStamps; ++i) {
        float a = float(i + frame) * 0.05f;
        scene.quad = quadAt(256 + 200 * std::cos(a), 256 + 200 * std::sin(a * 1.3f), 24, 24, 0,
                            {200, 120, 160, 200});
        r.drawQuads(scene.brush, BlendFunc::premultiplied(), &scene.quad, 1);
    }
    r.popTarget();
    Quad face = quadAt(384, 512, 512, 512, 0, {255, 255, 255, 255});
    std::swap(face.bl.v, face.tl.v);
    std::swap(face.br.v, face.tr.v);
    r.drawQuads(scene.canvas->texture(), BlendFunc::premultiplied(), &face, 1);
    r.endFrame();
}

using Clock = std::chrono::steady_clock;
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
    double submitMs = 0;  // the CPU time of issuing the frame, what batching saves
    double frameMs = 0;   // until llvmpipe has rasterised it too (glFinish)
    unsigned calls = 0;
};

Figures run(GLRenderer& r, Scene& scene, bool perQuad, int frames) {
    r.setOneDrawCallPerQuad(perQuad);
    drawFrame(r, scene, 0);  // warm-up
    glFinish();
    Figures out;
    for (int f = 0; f < frames; ++f) {
        auto start = Clock::now();
        drawFrame(r, scene, f);
        auto submitted = Clock::now();
        glFinish();
        auto finished = Clock::now();
        out.submitMs += ms(submitted - start) / frames;
        out.frameMs += ms(finished - start) / frames;
    }
    out.calls = r.drawCalls();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    headless::EglContext context(kScreenW, kScreenH);
    if (!context.valid()) {
        std::fprintf(stderr, "%s\n", context.error().c_str());
        return 1;
    }
    GLRenderer renderer(kDesign);
    renderer.setScreen(context.framebuffer(), kScreenW, kScreenH);
    FileSystem files;
    TextureCache cache(files);
    cache.setGraphicsEnabled(true);

    Scene scene;
    for (int i = 0; i < kTextures; ++i) {
        Color4B tint{uint8_t(40 + i * 10), uint8_t(250 - i * 9), uint8_t(120 + i * 5), 255};
        scene.textures.push_back(
            cache.addImage("sprite" + std::to_string(i), spriteImage(64, tint)));
    }
    scene.brush = cache.addImage("brush", spriteImage(32, {255, 255, 255, 255}));
    scene.spark = cache.addImage("spark", spriteImage(16, {255, 255, 255, 255}));
    Random random(7);
    for (int i = 0; i < 3; ++i) {
        scene.particles.push_back(std::make_unique<ParticleEmitter>(fountain(), random));
        // Two seconds of emission first, so every system is full.
        for (int f = 0; f < 150; ++f) scene.particles.back()->update(1.0f / 60, Affine(), Affine());
    }
    RenderTarget canvas(&renderer, Size(512, 512));
    scene.canvas = &canvas;

    std::printf("renderer: %s, screen %dx%d, canvas %.0fx%.0f, %d frames each\n",
                context.rendererName().c_str(), kScreenW, kScreenH, kDesign.width, kDesign.height,
                frames);
    std::printf(
        "frame: %d sprites over %d textures in runs, 3 particle systems of %zu, %d stamps into a "
        "%dx%d render target, its texture on screen\n",
        kSprites, kTextures, scene.particles[0]->particleCount(), kStamps, canvas.pixelsWide(),
        canvas.pixelsHigh());
    // Alternate the two modes so both see the same machine load; keep each mode's best round,
    // the one least disturbed by other work on the machine.
    Figures batched{1e9, 1e9, 0}, perQuad{1e9, 1e9, 0};
    auto keepBest = [](Figures& best, const Figures& f) {
        best.submitMs = std::min(best.submitMs, f.submitMs);
        best.frameMs = std::min(best.frameMs, f.frameMs);
        best.calls = f.calls;
    };
    for (int round = 0; round < 5; ++round) {
        keepBest(batched, run(renderer, scene, false, frames / 5 + 1));
        keepBest(perQuad, run(renderer, scene, true, frames / 5 + 1));
    }
    std::printf("%-20s %11s %15s %15s\n", "", "draw calls", "submit ms", "frame ms");
    for (auto [name, f] : {std::pair{"batched", batched}, {"one call per quad", perQuad}}) {
        std::printf("%-20s %11u %15.3f %15.3f\n", name, f.calls, f.submitMs, f.frameMs);
    }
    std::printf("%-20s %11.1f %14.1fx %14.1fx   (target: <= 25 calls, >= 5x)\n", "ratio",
                double(perQuad.calls) / batched.calls, perQuad.submitMs / batched.submitMs,
                perQuad.frameMs / batched.frameMs);
    std::printf("one more draw call costs %.2f us; the rest of the frame is the same in both\n",
                (perQuad.frameMs - batched.frameMs) * 1000 / (perQuad.calls - batched.calls));
    return 0;
}
