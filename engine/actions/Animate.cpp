#include "engine/actions/Animate.h"

#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(const std::vector<std::string>& files, float delay) {
    // The first frame shows at once; a screen need not wait for the others to begin.
    TextureCache& cache = Director::instance().textureCache();
    std::vector<Texture2D*> frames;
    frames.reserve(files.size());
    for (const std::string& f : files)
        frames.push_back(frames.empty() ? cache.addImage(f) : cache.addImageUnwaited(f));
    return createWithTextures(frames, delay);
}

Animate* Animate::createWithTextures(const std::vector<Texture2D*>& frames, float delay) {
    return autoreleased(new Animate(frames, delay));
}

Animate::Animate(const std::vector<Texture2D*>& frames, float delay)
    : IntervalAction(delay * static_cast<float>(frames.size())), frames_(frames) {
    for (Texture2D* t : frames_)
        if (t) t->retain();
}

Animate::~Animate() {
    for (Texture2D* t : frames_)
        if (t) t->release();
}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Forces the first update of each run to set a picture, even when the previous run ended on
    // the same one.
    shown_ = -1;
}

void Animate::update(float t) {
    if (frames_.empty()) return;
    auto n = static_cast<int>(frames_.size());
    int index = static_cast<int>(t * static_cast<float>(n));
    if (index >= n) index = n - 1;
    if (index == shown_ && t < 1.0f) return;
    shown_ = index;
    // Only sprites can show frames; a missing frame, or one still on its way, leaves the last
    // good one on screen. The last frame is an ending: it is taken, here or not.
    Texture2D* frame = frames_[static_cast<size_t>(index)];
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !frame) return;
    if (t < 1.0f && Director::instance().textureCache().stillArriving(*frame)) return;
    sprite->setTexture(frame);
}

}  // namespace engine
