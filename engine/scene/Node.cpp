/*
 * Keeps a tree of reference-counted nodes and walks it for life cycle, transforms and drawing. A
 * parent retains its children, while parent_ is an unretained pointer back that is cleared when
 * the link ends. onEnter and onExit carry the running and paused states down the tree. Changes of
 * order only mark the list unsorted; visit sorts it before it draws.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"

namespace engine {

namespace {
// One counter serves the whole program, so a later stamp is larger whichever parent it is for. It
// has no lock, so nodes must be added and reordered on one thread.
unsigned nextArrival() {
    static unsigned counter = 0;
    return ++counter;
}
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    node->autorelease();
    return node;
}

Node::Node() = default;

// Both managers drop the node before its memory goes, so the Director must still be usable here.
// Children that others retain live on without a parent; they get no onExit or cleanup from this
// path.
Node::~Node() {
    Director& director = Director::instance();
    director.actionManager().forgetTarget(this);
    director.scheduler().forgetTarget(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // A child that already has a parent is ignored, so moving a node means removing it from the
    // old parent first.
    if (!child || child->parent_) return;
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    // -1 means no tag was given, and the child keeps the one it has.
    if (tag != -1) child->tag_ = tag;
    child->arrival_ = nextArrival();
    children_.push_back(child);
    childrenSorted_ = false;
    // The links and order are set by now, so onEnter can use them. Under a parent that is not
    // running, the child waits for the parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The child exits and cleans up while still linked, so its handlers can reach the parent. The
    // release comes last because it may destroy the child.
    if (running_) child->onExit();
    if (cleanupChild) child->cleanup();
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent(bool cleanupNode) {
    // The parent's reference may be the last one, so the node may be gone when this returns.
    if (parent_) parent_->removeChild(this, cleanupNode);
}

void Node::removeAllChildren(bool cleanupChildren) {
    std::vector<Node*> old;
    // Emptying the list first means a removeFromParent called by a handler finds nothing to
    // remove, and children added meanwhile land in the new list and stay.
    old.swap(children_);
    for (Node* child : old) {
        if (running_) child->onExit();
        if (cleanupChildren) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

// Looks at direct children only. With duplicate tags the first in list order wins, and sorting can
// change that order.
Node* Node::childByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::setZOrder(int z) {
    if (parent_) {
        // Going through the parent marks its list unsorted and renews the arrival stamp.
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // The new stamp puts the child after its siblings of equal z, even when its z has not changed.
    child->arrival_ = nextArrival();
    childrenSorted_ = false;
}

void Node::sortChildren() {
    if (childrenSorted_) return;
    // Ties in z go to the earlier stamp: (z 0, stamp 5), (z -1, stamp 9), (z 0, stamp 3) come out
    // with stamps 9, 3, 5.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

// The matrix is cached, so whatever changes position, anchor, size, scale or rotation must set
// dirty_.
const Affine& Node::nodeToParentTransform() const {
    if (!dirty_) return transform_;
    Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    float x = position_.x, y = position_.y;
    // Here position_ means the lower-left corner. For width 100, anchor 0.5 and x 0, the anchor
    // sits at 50: tx is 0 at scale 1 and -50 at scale 2, so the node grows to both sides.
    if (ignoreAnchorForPosition_) {
        x += anchorInPoints.x;
        y += anchorInPoints.y;
    }
    // Clockwise degrees, so the mathematical angle is the negative.
    float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    Affine t;
    // At rotation 90 the node's x axis (1, 0) maps to (0, -1), pointing down.
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // The translation is chosen so that the anchor point lands exactly on (x, y).
    t.tx = x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
    t.ty = y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
    transform_ = t;
    dirty_ = false;
    return transform_;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// Taking the parent's matrix from the caller saves the climb to the root that nodeToWorldTransform
// makes.
Rect Node::boxInWorld(const Affine& parentToWorld) const {
    return (parentToWorld * nodeToParentTransform())
        .apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::instance().actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::instance().actionManager().removeAllActions(this); }
void Node::stopAction(Action* action) { Director::instance().actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) {
    Director::instance().actionManager().removeActionByTag(tag, this);
}
Action* Node::actionByTag(int tag) const {
    // The list can hold null entries, and finished actions are passed over.
    for (Action* a : actions_)
        if (a && a->tag() == tag && !a->isDone()) return a;
    return nullptr;
}
size_t Node::numberOfRunningActions() const {
    return Director::instance().actionManager().numberOfRunningActions(this);
}

void Node::scheduleUpdate() { Director::instance().scheduler().scheduleUpdate(this, !running_); }
void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }
void Node::scheduleOnceImpl(Callback method, float delay) {
    Director::instance().scheduler().scheduleOnce(this, method, delay, !running_);
}
void Node::unscheduleImpl(Callback method) {
    Director::instance().scheduler().unschedule(this, method);
}
void Node::unscheduleAllCallbacks() {
    Scheduler& s = Director::instance().scheduler();
    s.unscheduleAllOnce(this);
}
bool Node::isScheduled(Callback method) const {
    return Director::instance().scheduler().isScheduled(this, method);
}

// The scheduler and the action manager skip paused nodes.
void Node::pauseSchedulerAndActions() { paused_ = true; }
void Node::resumeSchedulerAndActions() { paused_ = false; }

void Node::onEnter() {
    // Set before the children are walked: a node added during a child's onEnter is entered by
    // addChild and, being absent from the copy, is not entered twice.
    running_ = true;
    resumeSchedulerAndActions();
    // A child's onEnter may add or remove siblings; walk by index over a stable copy.
    std::vector<Node*> copy = children_;
    for (Node* child : copy) {
        // Held across the call, so a child that removes itself in onEnter is not destroyed while
        // that method runs.
        child->retain();
        if (child->parent_ == this) child->onEnter();
        child->release();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared first, so addChild called from a child's onExit links the new node without entering
    // it.
    running_ = false;
    std::vector<Node*> copy = children_;
    for (Node* child : copy) {
        child->retain();
        if (child->parent_ == this) child->onExit();
        child->release();
    }
}

// onExit only pauses; this removes actions and schedules throughout the subtree. A node removed
// without cleanup keeps them for when it is added again.
void Node::cleanup() {
    stopAllActions();
    Director::instance().scheduler().unscheduleAll(this);
    for (Node* child : children_) child->cleanup();
}

void Node::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!visible_) return;
    sortChildren();
    Affine world = parentToWorld * nodeToParentTransform();
    size_t i = 0;
    // Sorting puts negative z at the front, so one index splits the list: with z -1, 0 and 2, the
    // first child is drawn behind the node and the other two over it.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

}  // namespace engine
