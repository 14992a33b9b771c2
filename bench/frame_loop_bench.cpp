// The frame loop without drawing: 2,000 nodes each running an endless sequence of four
// actions and 200 pending one-shot callbacks, stepped for 600 frames. Prints the cost per
// frame and the heap allocations per frame once the loop is in its steady state.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {
// Raised by the operator new below, which replaces the global one for the whole program, so
// allocations made inside the engine and the standard containers count too. main reads it twice
// and uses the difference.
size_t allocations = 0;
}

void* operator new(size_t size) {
    ++allocations;
    // malloc(0) may return null, which here would look like running out of memory, so a request
    // for 0 bytes asks for 1.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The memory comes from malloc, so both forms of delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

class Waiter : public Node {
public:
    static Waiter* create() {
        auto* w = new Waiter();
        w->autorelease();
        return w;
    }
    void ring() { ++rings; }
    int rings = 0;
};

}  // namespace

int main() {
    Director& d = Director::instance();
    d.sharedView().setFrameSize(540, 960);
    d.setOpenGLView(&d.sharedView());
    d.sharedView().setDesignResolution(768, 1024, View::Policy::ExactFit);

    Scene* scene = Scene::create();
    for (int i = 0; i < 2000; ++i) {
        Node* n = Node::create();
        n->setPosition(static_cast<float>(i % 768), static_cast<float>(i % 1024));
        // One cycle lasts 0.5 + 0.4 + 0.3 + 0.2 = 1.4 s, or 84 frames, so 600 measured frames pass
        // through about seven restarts of the sequence.
        n->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.5f, {10, 0}), RotateTo::create(0.4f, 30),
                              ScaleTo::create(0.3f, 1.2f), DelayTime::create(0.2f)})));
        scene->addChild(n);
    }
    for (int i = 0; i < 200; ++i) {
        Waiter* w = Waiter::create();
        // The delays run from 3600 to 3799 s while 660 frames cover only 11 s, so none comes due
        // and all stay pending.
        w->scheduleOnce(&Waiter::ring, 3600.0f + static_cast<float>(i));
        scene->addChild(w);
    }
    d.runWithScene(scene);

    const int warmup = 60, frames = 600;
    for (int i = 0; i < warmup; ++i) d.mainLoop(1.0f / 60);
    // Read after the warm-up, so that allocations made in setup and in the first 60 frames stay
    // out of the figure.
    size_t before = allocations;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) d.mainLoop(1.0f / 60);
    auto end = std::chrono::steady_clock::now();
    size_t allocs = allocations - before;
    double us = std::chrono::duration<double, std::micro>(end - start).count() / frames;

    std::printf(
        "frame loop: 2000 nodes x endless 4-step sequence, 200 pending callbacks, %d frames\n",
        frames);
    std::printf("  %.1f us per frame (target < 1000), %.3f heap allocations per frame (target 0)\n",
                us, static_cast<double>(allocs) / frames);
    std::printf("  pending callbacks: %zu, nodes with actions: %zu\n",
                d.scheduler().pendingCallbacks(), d.actionManager().targetCount());
    d.reset();
    return 0;
}
