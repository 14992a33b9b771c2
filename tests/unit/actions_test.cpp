// Timing and end states of actions, stepped in frames of 1/60 s as the game runs them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/harness/GameHarness.h"

using namespace engine;

namespace {

// Runs actions on a node in a running scene and checks the node after a counted number of frames.
// A frame is 1/60 s, so 30 frames are half a second, and the checks sit at midpoints and at the
// exact frame where an action should end. SetUp has to start the scene first, because actions of a
// node outside it do not advance. Checks on the way allow a small tolerance, while many end states
// are compared exactly, since an action should land on its target and not merely near it.
class ActionTest : public testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        fixture.run(scene);
    }
    void frames(int n) { fixture.step(n); }
    testing_support::EngineFixture fixture;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// Brings an angle into one turn so that equal directions compare equal. fmod keeps the sign of its
// argument, hence the correction: -30 becomes 330, and 720 becomes 0.
float wrap360(float a) {
    float r = std::fmod(a, 360.0f);
    return r < 0 ? r + 360 : r;
}

}  // namespace

TEST_F(ActionTest, MoveAndMoveByReachTheirTargetInTheirDuration) {
    node->setPosition(10, 20);
    node->runAction(MoveTo::create(1.0f, {110, 20}));
    // Half of the 60 frames covers half of the 100 units, from 10 to 60.
    frames(30);
    EXPECT_NEAR(node->position().x, 60, 1e-3);
    frames(30);
    EXPECT_EQ(node->position(), Vec2(110, 20));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // Relative to where the first move ended: (110, 20) plus (-10, 5) is (100, 25).
    node->runAction(MoveBy::create(0.5f, {-10, 5}));
    frames(30);
    EXPECT_EQ(node->position(), Vec2(100, 25));
}

TEST_F(ActionTest, JumpHasItsHeightAndHopsAndAJumpByZeroEndsWhereItStarted) {
    node->setPosition(50, 100);
    node->runAction(JumpBy::create(1.0f, {0, 0}, 100, 1));
    frames(30);
    EXPECT_NEAR(node->position().y, 200, 1e-2);  // the top of the single hop
    frames(30);
    EXPECT_EQ(node->position(), Vec2(50, 100));

    // Two hops share the second, 30 frames each, so the tops fall at frames 15 and 45 and the
    // landing between them at frame 30.
    node->runAction(JumpBy::create(1.0f, {0, 0}, 20, 2));
    frames(15);
    EXPECT_NEAR(node->position().y, 120, 1e-2);  // first hop's top
    frames(15);
    EXPECT_NEAR(node->position().y, 100, 1e-2);  // landed between hops
    frames(15);
    EXPECT_NEAR(node->position().y, 120, 1e-2);
    frames(15);
    EXPECT_EQ(node->position(), Vec2(50, 100));

    // The target is absolute here, and all three hops have to fit into 30 frames and finish
    // exactly on it.
    node->runAction(JumpTo::create(0.5f, {150, 100}, 30, 3));
    frames(30);
    EXPECT_EQ(node->position(), Vec2(150, 100));
}

TEST_F(ActionTest, ScaleUniformAndPerAxisIncludingAMirror) {
    node->runAction(ScaleTo::create(0.5f, 2.0f));
    frames(30);
    EXPECT_FLOAT_EQ(node->scaleX(), 2);
    EXPECT_FLOAT_EQ(node->scaleY(), 2);
    // The mirror case needs a known start, since the action runs from the node's current scale.
    node->setScale(1);
    // A flip passes through zero width on the way to the mirror image.
    node->runAction(ScaleTo::create(0.4f, -1.0f, 1.0f));
    // 0.4 s is 24 frames, so after 12 the width is halfway between 1 and -1.
    frames(12);
    EXPECT_NEAR(node->scaleX(), 0, 1e-3);
    frames(12);
    EXPECT_FLOAT_EQ(node->scaleX(), -1);
    EXPECT_FLOAT_EQ(node->scaleY(), 1);
}

TEST_F(ActionTest, RotateToTakesTheShortestWay) {
    struct Case {
        float from, to, halfway;
    };
    // From 350 to 10 the short way is 20 degrees up through 360, with 0 at the middle; plain
    // interpolation between the two numbers would stand at 180 there. The pair 10 and 350 checks
    // the same crossing downwards.
    for (Case c : {Case{0, 10, 5}, Case{0, -60, -30}, Case{350, 10, 0}, Case{10, 350, 0},
                   Case{-10, 10, 0}, Case{720, 90, 45}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1.0f, c.to));
        frames(30);
        // Both sides are wrapped because the node may hold the same direction as another number,
        // such as -30 for 330.
        EXPECT_NEAR(wrap360(node->rotation()), wrap360(c.halfway), 1e-2);
        frames(30);
        EXPECT_NEAR(wrap360(node->rotation()), wrap360(c.to), 1e-2);
    }
}

TEST_F(ActionTest, FadeShowHideAndDelay) {
    node->runAction(FadeOut::create(0.5f));
    frames(15);
    // Half of 255 is 127.5, so the tolerance takes either rounding.
    EXPECT_NEAR(node->opacity(), 128, 1);
    frames(15);
    EXPECT_EQ(node->opacity(), 0);
    node->runAction(FadeTo::create(1.0f, 200));
    frames(60);
    EXPECT_EQ(node->opacity(), 200);

    node->runAction(Sequence::create({DelayTime::create(0.5f), Hide::create()}));
    // The delay lasts 30 frames. One frame short of that the node must still be visible, and the
    // thirtieth both ends the delay and hides it.
    frames(29);
    EXPECT_TRUE(node->isVisible());
    frames(1);
    EXPECT_FALSE(node->isVisible());
    node->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, CallRunsAtItsMomentInASequence) {
    int calls = 0;
    node->runAction(
        Sequence::create({DelayTime::create(0.8f), CallFunc::create([&] { ++calls; })}));
    // 0.8 s is 48 frames, so the call must stay out for 47 and come in the next one. The further
    // second shows that it is not repeated.
    frames(47);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, DurationZeroActsAtOnceAndZeroLengthStepsShareOneFrame) {
    std::vector<int> order;
    node->runAction(Sequence::create({CallFunc::create([&] { order.push_back(1); }),
                                      MoveTo::create(0, {5, 5}), ScaleTo::create(0, 0.0f),
                                      CallFunc::create([&] { order.push_back(2); })}));
    // A single frame has to carry the sequence through all four steps. With a duration of zero
    // there is no elapsed fraction to interpolate by, so the steps must go straight to their
    // targets.
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(node->position(), Vec2(5, 5));
    EXPECT_EQ(node->scaleX(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnRunsPartsTogetherAndEndsWithTheLongest) {
    node->runAction(Sequence::create(
        {Spawn::create({MoveBy::create(0.5f, {30, 0}), RotateTo::create(1.0f, 10)}),
         MoveTo::create(0.5f, {0, 0})}));
    // The move is finished here while the rotation is only half done, at 5 of 10 degrees. The
    // sequence must wait for the rotation before it starts the move back.
    frames(30);
    EXPECT_EQ(node->position(), Vec2(30, 0));
    EXPECT_NEAR(node->rotation(), 5, 1e-2);
    frames(30);
    EXPECT_NEAR(node->rotation(), 10, 1e-3);
    EXPECT_NEAR(node->position().x, 30, 1e-3);  // the next step may have begun within the frame
    frames(30);
    EXPECT_EQ(node->position(), Vec2(0, 0));
}

TEST_F(ActionTest, RepeatAndRepeatForever) {
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })}), 3));
    // Three rounds of 15 frames end at frame 45; the remaining 15 would let a fourth call show
    // itself.
    frames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    int loops = 0;
    // A loop takes 24 + 24 + 12 = 60 frames, with its call at frame 48. The tenth call is due at
    // frame 588, so the check at 600 has 12 frames to spare.
    node->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.4f, -1.0f, 1.0f), ScaleTo::create(0.4f, 1.0f, 1.0f),
                          CallFunc::create([&] { ++loops; }), DelayTime::create(0.2f)})));
    frames(600);  // ten seconds: ten loops of one second
    EXPECT_EQ(loops, 10);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RunningActionCountCountsASequenceOnceAndForgetsFinishedOnes) {
    node->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(1), DelayTime::create(1)})));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->runAction(Sequence::create(
        {RotateTo::create(0.3f, -10), RotateTo::create(0.3f, 0), DelayTime::create(0.5f)}));
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    frames(66);  // 1.1 s: the wiggle has finished
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ACallThatStopsItsOwnNodesActionsIsSafe) {
    // The call comes at frame 6, from inside the sequence it stops. The action list is thus
    // cleared while it is being stepped, and the step after the call must not start.
    node->runAction(Sequence::create({DelayTime::create(0.1f),
                                      CallFunc::create([this] { node->stopAllActions(); }),
                                      MoveTo::create(1, {500, 500})}));
    // A second action makes the list longer than the one doing the stopping, and it would run on
    // if it were missed.
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    // Leaves 14 frames after the call, in which a move that had started would have carried the
    // node well away from the origin.
    frames(20);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->position(), Vec2(0, 0));
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
    RefPtr<Node> later = Node::create();  // kept alive while outside the tree
    later->runAction(MoveTo::create(0.5f, {100, 0}));
    // As long as the whole move, so time counted outside the scene would show in the position.
    // After entering, the action still needs its full 30 frames.
    frames(30);
    EXPECT_EQ(later->position(), Vec2(0, 0));
    scene->addChild(later.get());
    frames(30);
    EXPECT_EQ(later->position(), Vec2(100, 0));
}
