#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Texture2D;

// A list of pictures shown in turn on a sprite, each for `delay` seconds.
class Animate : public IntervalAction {
public:
    static Animate* create(const std::vector<std::string>& files, float delay);
    static Animate* createWithTextures(const std::vector<Texture2D*>& frames, float delay);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    size_t frameCount() const { return frames_.size(); }

private:
    Animate(const std::vector<Texture2D*>& frames, float delay);
    ~Animate() override;
    std::vector<Texture2D*> frames_;
    int shown_ = -1;
};

}  // namespace engine
