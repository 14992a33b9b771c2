// Touch sets, claiming handlers and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/harness/GameHarness.h"

using namespace engine;

namespace {

// Shared by the listeners and the claimer, so one list shows the order of calls across objects. It
// outlives each test, which is why SetUp clears it.
std::vector<std::string> journal;

// Notes each touch call as tag, event and set size, for example "a:began:2". One call with two
// touches gives one line, so the journal also shows how touches were grouped.
class Listener : public Layer {
public:
    static Listener* create(std::string name) {
        auto* l = new Listener(std::move(name));
        l->init();
        l->autorelease();
        return l;
    }
    void touchesBegan(const TouchSet& t) override { note("began", t); }
    void touchesMoved(const TouchSet& t) override { note("moved", t); }
    void touchesEnded(const TouchSet& t) override {
        note("ended", t);
        // Switches touch input off from inside the callback, while the set is being delivered. The
        // note comes first, so this last event is still in the journal.
        if (disableOnEnd) setTouchEnabled(false);
    }
    void keyBackClicked() override { journal.push_back(tag_ + ":back"); }
    bool disableOnEnd = false;

private:
    explicit Listener(std::string name) : tag_(std::move(name)) {}
    void note(const char* what, const TouchSet& t) {
        journal.push_back(tag_ + ":" + what + ":" + std::to_string(t.size()));
    }
    std::string tag_;
};

// Claims touches that begin in the left half, as a menu claims those on its items.
class LeftClaimer : public Node, public TouchClaimer {
public:
    static LeftClaimer* create() {
        auto* c = new LeftClaimer();
        c->autorelease();
        return c;
    }
    // Returning true claims the touch. At x 100 it is claimed and noted; at x 600 it is refused
    // and leaves no line.
    bool touchBegan(Touch& t) override {
        bool claim = t.location().x < 384;
        if (claim) journal.push_back("claimer:began");
        return claim;
    }
    void touchEnded(Touch&) override { journal.push_back("claimer:ended"); }
    Node* claimerNode() override { return this; }
};

// Runs a scene in which a is the parent of b and both listen for touches. Touch input is enabled
// before the scene runs, and the expected order is a before b.
class InputTest : public testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        scene = Scene::create();
        a = Listener::create("a");
        b = Listener::create("b");
        a->setTouchEnabled(true);
        b->setTouchEnabled(true);
        scene->addChild(a);
        a->addChild(b);  // parents register before their children
        fixture.run(scene);
    }
    void send(TouchPhase phase, std::vector<TouchPoint> points) {
        Director::instance().touchDispatcher().dispatch(phase, points);
    }
    // Tests give points in the coordinates that a touch's location reports, while the dispatcher
    // takes UI coordinates, so each point is converted on the way in.
    static TouchPoint at(int id, float x, float y) {
        return {id, Director::instance().convertToUI({x, y})};
    }
    testing_support::EngineFixture fixture;
    Scene* scene = nullptr;
    Listener* a = nullptr;
    Listener* b = nullptr;
};

}  // namespace

TEST_F(InputTest, EveryLayerGetsTheWholeSetInRegistrationOrder) {
    send(TouchPhase::Began, {at(1, 100, 100), at(2, 600, 900)});
    send(TouchPhase::Moved, {at(1, 110, 100)});
    send(TouchPhase::Ended, {at(1, 120, 100), at(2, 600, 900)});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:began:2", "b:began:2", "a:moved:1", "b:moved:1",
                                                 "a:ended:2", "b:ended:2"}));
}

TEST_F(InputTest, TouchesCarryStartPreviousAndCurrentLocations) {
    // Stays null unless the spy hears a move, which the ASSERT_NE below checks before anything is
    // read through it.
    Touch* seen = nullptr;
    struct Spy : Layer {
        Touch** out;
        void touchesMoved(const TouchSet& t) override { *out = t.front(); }
    };
    auto* spy = new Spy();
    spy->init();
    spy->out = &seen;
    spy->autorelease();
    spy->setTouchEnabled(true);
    scene->addChild(spy);
    send(TouchPhase::Began, {at(1, 100, 100)});
    send(TouchPhase::Moved, {at(1, 150, 120)});
    // After this second move the start is still x 100, the previous location is the first move's
    // 150 and the current one is 200. No Ended is sent, so the touch is still down when it is
    // read.
    send(TouchPhase::Moved, {at(1, 200, 140)});
    ASSERT_NE(seen, nullptr);
    EXPECT_NEAR(seen->startLocation().x, 100, 1e-3);
    EXPECT_NEAR(seen->previousLocation().x, 150, 1e-3);
    EXPECT_NEAR(seen->location().x, 200, 1e-3);
    EXPECT_NEAR(seen->location().y, 140, 1e-3);
}

TEST_F(InputTest, AClaimerIsAskedFirstAndKeepsAClaimedTouchFromTheLayers) {
    LeftClaimer* claimer = LeftClaimer::create();
    scene->addChild(claimer);
    Director::instance().touchDispatcher().addClaimer(claimer, -128);
    // Touch 1 at x 100 is claimed and touch 2 at x 600 is not, so the layers get a set of one
    // instead of two.
    send(TouchPhase::Began, {at(1, 100, 100), at(2, 600, 100)});
    send(TouchPhase::Ended, {at(1, 700, 100), at(2, 600, 100)});  // a claimed touch stays claimed
    EXPECT_EQ(journal, (std::vector<std::string>{"claimer:began", "a:began:1", "b:began:1",
                                                 "claimer:ended", "a:ended:1", "b:ended:1"}));
    // The claimer was registered by hand, so it is taken out by hand too, while the claimer and
    // its scene are still there.
    Director::instance().touchDispatcher().removeClaimer(claimer);
}

TEST_F(InputTest, TouchInputSwitchedOffAndOnAgainRegistersAnew) {
    a->disableOnEnd = true;
    send(TouchPhase::Began, {at(1, 100, 100)});
    send(TouchPhase::Ended, {at(1, 100, 100)});
    // The first Ended made a switch itself off, so this Began reaches b alone.
    send(TouchPhase::Began, {at(1, 100, 100)});
    // Enabled between Began and Ended: a hears the end of a touch whose start it missed, and hears
    // it after b. The flag disableOnEnd is still set, so a switches off again.
    a->setTouchEnabled(true);  // now after b in the order
    send(TouchPhase::Ended, {at(1, 100, 100)});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:began:1", "b:began:1", "a:ended:1", "b:ended:1",
                                                 "b:began:1", "b:ended:1", "a:ended:1"}));
}

// The second press is noted by b before a, although a is the parent: the order follows when each
// layer enabled the key. The third press finds just a.
TEST_F(InputTest, TheBackKeyGoesToTheLayersThatEnabledIt) {
    b->setKeypadEnabled(true);
    Director::instance().keypadDispatcher().dispatchBack();
    a->setKeypadEnabled(true);
    Director::instance().keypadDispatcher().dispatchBack();
    b->setKeypadEnabled(false);
    Director::instance().keypadDispatcher().dispatchBack();
    EXPECT_EQ(journal, (std::vector<std::string>{"b:back", "b:back", "a:back", "a:back"}));
}

TEST_F(InputTest, ALayerThatLeavesTheSceneHearsNoMore) {
    send(TouchPhase::Began, {at(1, 100, 100)});
    // Removed while the touch is still down, so its Ended must reach a and no longer b.
    b->removeFromParent();
    send(TouchPhase::Ended, {at(1, 100, 100)});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:began:1", "b:began:1", "a:ended:1"}));
}
