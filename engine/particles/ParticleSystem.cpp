/*
 * Connects the particle simulation to the scene. The constructor finds or decodes the texture and
 * then gives the config to the emitter; after that, update() steps the emitter with the node's
 * current transforms and visit() has it fill quads_ and draws them. Without a texture the
 * particles still age, but visit() returns early.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

// An unreadable file still yields a system, not null; its config is invalid, so the constructor
// looks for no texture.
ParticleSystem* ParticleSystem::create(const std::string& plist) {
    auto* system =
        new ParticleSystem(plist, ParticleConfig::load(Director::instance().files(), plist));
    system->autorelease();
    return system;
}

ParticleSystem::ParticleSystem(std::string file, ParticleConfig config) : file_(std::move(file)) {
    anchor_ = {0.5f, 0.5f};
    TextureCache& cache = Director::instance().textureCache();
    if (config.valid) {
        if (config.hasEmbeddedTexture()) {
            // The cheapest source comes first: the cache, then an atlas page, and decoding the
            // embedded PNG only when both have nothing.
            texture_ = cache.find(config.textureKey());
            // The asset build may have put the picture on an atlas page under its key.
            if (!texture_ && !cache.atlasPageOf(config.textureKey()).empty())
                texture_ = cache.addImage(config.textureKey());
            if (!texture_) {
                std::string error;
                auto image = Image::decodePng(config.textureImage.data(),
                                              config.textureImage.size(), &error);
                if (image) {
                    texture_ = cache.addImage(config.textureKey(), *image);
                } else {
                    warn("particles: %s: embedded texture unreadable (%s)", file_.c_str(),
                         error.c_str());
                }
            }
        } else if (!config.textureFileName.empty()) {
            texture_ = cache.addImage(config.textureFileName);
        }
        // Paired with the release in the destructor.
        if (texture_) texture_->retain();
    }
    // The config is moved from here, so the texture lookup above has to come first.
    emitter_ = std::make_unique<ParticleEmitter>(std::move(config), Director::instance().random());
    scheduleUpdate();
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

void ParticleSystem::update(float dt) {
    Affine parentToWorld = parent() ? parent()->nodeToWorldTransform() : Affine();
    emitter_->update(dt, nodeToParentTransform(), parentToWorld);
    if (emitter_->isFinished() && parent()) removeFromParent(true);
}

void ParticleSystem::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!isVisible() || !texture_) return;
    emitter_->fillQuads(quads_, nodeToParentTransform(), parentToWorld, texture_->contentSize());
    // The emitter wrote texture coordinates as fractions of the picture; on an atlas page they
    // must become fractions of the page.
    if (texture_->page()) {
        for (Quad& q : quads_)
            for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr})
                v->u = texture_->pageU(v->u), v->v = texture_->pageV(v->v);
    }
    // A file's SRC_ALPHA, ONE pair arrives as ONE, ONE, so it takes the additive branch below too.
    BlendFunc blend = emitter_->config().drawBlendFunc();
    if (blend == BlendFunc{blend::ONE, blend::ONE}) {
        // Adding premultiplied colour is the usual blend with an alpha of 0: the same pixels,
        // and additive particles batch with the sprites around them.
        for (Quad& q : quads_)
            for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->color.a = 0;
        // Premultiplied blending computes source + destination * (1 - alpha); with alpha 0, a
        // source of 0.3 over 0.5 gives 0.8, the plain sum.
        blend = BlendFunc::premultiplied();
    }
    if (!quads_.empty()) renderer.drawQuads(texture_, blend, quads_.data(), quads_.size());
    Node::visit(renderer, parentToWorld);
}

}  // namespace engine
