#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A particle system in the scene: loads a particle-designer file, emits while it runs and,
// when its duration is finite, removes itself from its parent once its last particle died.
// A missing or malformed file gives one log line and a system that draws nothing.
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plist);

    void update(float dt) override;
    void visit(Renderer& renderer, const Affine& parentToWorld) override;
    void stopSystem() { emitter_->stopSystem(); }
    void resetSystem() { emitter_->resetSystem(); }
    bool isActive() const { return emitter_->isActive(); }
    size_t particleCount() const { return emitter_->particleCount(); }
    const ParticleEmitter& emitter() const { return *emitter_; }

    const char* kind() const override { return "particles"; }
    std::string imageFile() const override { return file_; }

protected:
    ParticleSystem(std::string file, ParticleConfig config);
    ~ParticleSystem() override;

private:
    std::string file_;
    std::unique_ptr<ParticleEmitter> emitter_;
    Texture2D* texture_ = nullptr;
    std::vector<Quad> quads_;
};

}  // namespace engine
