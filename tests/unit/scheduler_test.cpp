// One-shot callbacks, per-frame updates and what happens to them when scenes change.
#include <gtest/gtest.h>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/harness/GameHarness.h"

using namespace engine;

namespace {

// Counts its callbacks; the shared counters outlive it so tests can read them after it died.
struct Counters {
    int fired = 0;
    int other = 0;
    int updates = 0;
    // Stays at -1 until the first fire(), a value no running clock would report.
    double firedAt = -1;
};

// Sees the scheduler from the inside: each kind of call lands in its own counter, so a test can
// tell a missing call from one that went to the wrong callback.
class Probe : public Node {
public:
    static Probe* create(Counters* c) {
        auto* p = new Probe(c);
        // Hands the new reference to the autorelease pool. addChild() has to take the node before
        // the frame ends, or it is freed then.
        p->autorelease();
        return p;
    }
    void fire() {
        ++c_->fired;
        c_->firedAt = Director::instance().totalTime();
    }
    void other() { ++c_->other; }
    // Ignores the time step, so the counter holds frames and not seconds.
    void update(float) override { ++c_->updates; }

private:
    explicit Probe(Counters* c) : c_(c) {}
    Counters* c_;
};

}  // namespace

TEST(Scheduler, ARescheduledPendingCallbackKeepsItsFirstDueTimeAndFiresOnce) {
    testing_support::EngineFixture fixture;
    Counters c;
    Scene* scene = Scene::create();
    Probe* probe = Probe::create(&c);
    scene->addChild(probe);
    fixture.run(scene);  // frame 1
    probe->scheduleOnce(&Probe::fire, 0.8f);
    fixture.step(30);
    probe->scheduleOnce(&Probe::fire, 0.8f);  // again while pending: no second call, no new time
    // C++ does not turn a pointer to a Probe member into a pointer to a Node member by itself,
    // hence the cast.
    EXPECT_TRUE(probe->isScheduled(static_cast<Node::Callback>(&Probe::fire)));
    // At 60 frames a second 0.8 s is 48 frames. 30 + 17 = 47 leaves the callback one frame short,
    // and the next step reaches it. Had the second call restarted the delay, it would be due only
    // at frame 78.
    fixture.step(17);
    EXPECT_EQ(c.fired, 0);
    fixture.step(1);
    EXPECT_EQ(c.fired, 1);
    // Two more seconds would bring out a second entry or a repeating callback.
    fixture.step(120);
    EXPECT_EQ(c.fired, 1);
    // Once it has fired it may be scheduled anew.
    probe->scheduleOnce(&Probe::fire, 0.1f);
    fixture.step(6);
    EXPECT_EQ(c.fired, 2);
}

TEST(Scheduler, DistinctCallbacksOfOneNodeAreIndependentAndCanBeUnscheduled) {
    testing_support::EngineFixture fixture;
    Counters c;
    Scene* scene = Scene::create();
    Probe* probe = Probe::create(&c);
    scene->addChild(probe);
    fixture.run(scene);
    probe->scheduleOnce(&Probe::fire, 0.5f);
    probe->scheduleOnce(&Probe::other, 0.5f);
    // Both callbacks are due after 30 frames. Removing one must leave the other of the same node
    // in place, so an entry is told apart by node and callback together.
    probe->unschedule(&Probe::fire);
    fixture.step(60);
    EXPECT_EQ(c.fired, 0);
    EXPECT_EQ(c.other, 1);
}

TEST(Scheduler, PerFrameUpdatesRunEveryFrameUntilUnscheduled) {
    testing_support::EngineFixture fixture;
    Counters c;
    Scene* scene = Scene::create();
    Probe* probe = Probe::create(&c);
    probe->scheduleUpdate();  // before entering: waits for the scene to run
    scene->addChild(probe);
    fixture.run(scene);
    fixture.step(9);
    // run() already plays one frame, so 1 + 9 = 10.
    EXPECT_EQ(c.updates, 10);
    probe->unscheduleUpdate();
    fixture.step(5);
    EXPECT_EQ(c.updates, 10);
}

TEST(Scheduler, DelaysDoNotAdvanceWhileTheFrameLoopIsStopped) {
    testing_support::EngineFixture fixture;
    Counters c;
    Scene* scene = Scene::create();
    Probe* probe = Probe::create(&c);
    scene->addChild(probe);
    probe->scheduleOnce(&Probe::fire, 1.5f);
    fixture.run(scene);
    // With the frame played by run() this makes 60 frames, or 1 s of the 1.5 s delay.
    fixture.step(59);
    Director::instance().stopAnimation();
    // Ten seconds' worth of steps. If they counted, the callback would be long overdue at the next
    // check.
    fixture.step(600);
    EXPECT_EQ(c.fired, 0);
    Director::instance().startAnimation();
    // The remaining half second: 60 + 30 = 90 frames, exactly 1.5 s.
    fixture.step(30);
    EXPECT_EQ(c.fired, 1);
}

TEST(SceneReplacement, SwitchesAtTheNextFrameAndStopsEverythingOfTheOldScene) {
    testing_support::EngineFixture fixture;
    Counters c;
    Scene* first = Scene::create();
    Probe* probe = Probe::create(&c);
    first->addChild(probe);
    probe->scheduleUpdate();
    fixture.run(first);
    probe->scheduleOnce(&Probe::fire, 0.5f);
    Director& d = Director::instance();
    // Taken while the old scene and its probe are alive and before the new scene exists; the sum
    // at the end relies on that.
    size_t before = Ref::liveObjects();

    Scene* second = Scene::create();
    d.replaceScene(second);
    EXPECT_EQ(d.runningScene(), first);  // not yet
    fixture.step(1);
    EXPECT_EQ(d.runningScene(), second);
    // Read after the switching frame, so the test leaves open whether the old scene still got an
    // update during it.
    int updates = c.updates;
    fixture.step(60);
    EXPECT_EQ(c.fired, 0);  // the pending callback died with its scene
    EXPECT_EQ(c.updates, updates);
    EXPECT_EQ(d.scheduler().pendingCallbacks(), 0u);
    // The old scene and its node are gone; the new scene lives.
    EXPECT_EQ(Ref::liveObjects(), before - 1);
}

TEST(Autorelease, AnObjectNeverAddedIsFreedAfterTheFrame) {
    testing_support::EngineFixture fixture;
    fixture.run(Scene::create());
    size_t before = Ref::liveObjects();
    // The result is dropped on purpose: only the autorelease pool still holds the node, and the
    // end of the frame lets it go.
    Node::create();
    EXPECT_EQ(Ref::liveObjects(), before + 1);
    fixture.step(1);
    EXPECT_EQ(Ref::liveObjects(), before);
}

TEST(Autorelease, AThousandSceneReplacementsLeaveNothingBehind) {
    testing_support::EngineFixture fixture;
    fixture.run(Scene::create());
    fixture.step(2);
    // The baseline is one plain running scene after two frames. The test ends in the same state,
    // so the two counts can be compared directly.
    size_t before = Ref::liveObjects();
    for (int i = 0; i < 1000; ++i) {
        Scene* s = Scene::create();
        Layer* l = Layer::create();
        // Touch, keypad, actions and updates each register a node with some part of the engine. A
        // registration that outlived its scene would keep an object alive and show in the final
        // count.
        l->setTouchEnabled(true);
        l->setKeypadEnabled(true);
        s->addChild(l);
        for (int k = 0; k < 5; ++k) {
            Node* n = Node::create();
            n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
            n->scheduleUpdate();
            l->addChild(n);
        }
        Director::instance().replaceScene(s);
        // One frame per round carries out the switch, so every scene really runs before the next
        // replaces it.
        fixture.step(1);
    }
    // Swaps the last busy scene for an empty one, as at the baseline. With no acting node left,
    // the action manager must have no targets.
    Director::instance().replaceScene(Scene::create());
    fixture.step(2);
    EXPECT_EQ(Ref::liveObjects(), before);
    EXPECT_EQ(Director::instance().actionManager().targetCount(), 0u);
}
