#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;

// The base of everything on screen. Rotation is in degrees, clockwise positive; the anchor
// is a fraction of the content size; children are kept sorted by z-order, equal z-orders in
// the order they were added.
class Node : public Ref {
public:
    using Callback = void (Node::*)();
    using UpdateCallback = void (Node::*)(float);

    static Node* create();
    virtual bool init() { return true; }

    // Tree.
    virtual void addChild(Node* child, int zOrder = 0, int tag = -1);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return children_; }
    Node* childByTag(int tag) const;
    Node* childByName(const std::string& name) const;
    void reorderChild(Node* child, int zOrder);
    void sortChildren();

    // Properties.
    const Vec2& position() const { return position_; }
    virtual void setPosition(Vec2 p) {
        position_ = p;
        dirty_ = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) {
        anchor_ = a;
        dirty_ = true;
    }
    const Size& contentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& s) {
        contentSize_ = s;
        dirty_ = true;
    }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }
    void setScale(float s) {
        scaleX_ = scaleY_ = s;
        dirty_ = true;
    }
    void setScaleX(float s) {
        scaleX_ = s;
        dirty_ = true;
    }
    void setScaleY(float s) {
        scaleY_ = s;
        dirty_ = true;
    }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) {
        rotation_ = degrees;
        dirty_ = true;
    }
    int zOrder() const { return zOrder_; }
    void setZOrder(int z);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    const Color3B& color() const { return color_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    // Layers and scenes are placed by their lower-left corner but turn about their anchor.
    bool ignoresAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
    void setIgnoreAnchorPointForPosition(bool v) {
        ignoreAnchorForPosition_ = v;
        dirty_ = true;
    }

    // Transforms and conversions (world = window design coordinates).
    const Affine& nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // Content rectangle through the node-to-parent transform, in the parent's space.
    virtual Rect boundingBox() const;
    // Where the node shows, in world space, given its parent's transform to the world: the
    // content rectangle through both transforms.
    virtual Rect boxInWorld(const Affine& parentToWorld) const;

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // Scheduling: per-frame update and one-shot member callbacks.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    template <class T>
    void scheduleOnce(void (T::*method)(), float delay) {
        scheduleOnceImpl(static_cast<Callback>(method), delay);
    }
    template <class T>
    void unschedule(void (T::*method)()) {
        unscheduleImpl(static_cast<Callback>(method));
    }
    void unscheduleAllCallbacks();
    bool isScheduled(Callback method) const;

    // Lifecycle.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExit();
    // Stops actions and callbacks of this node and its children, for good.
    virtual void cleanup();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Drawing.
    virtual void visit(Renderer& renderer, const Affine& parentToWorld);
    virtual void draw(Renderer& /*renderer*/, const Affine& /*nodeToWorld*/) {}

    // What a dump reports.
    virtual const char* kind() const { return "node"; }
    virtual std::string imageFile() const { return {}; }

    // Bookkeeping for the action manager and scheduler (not for game code).
    std::vector<Action*>& actionList() { return actions_; }
    int actionSlot_ = -1;
    int updateSlot_ = -1;
    int timerCount_ = 0;
    bool paused_ = true;

protected:
    Node();
    ~Node() override;

    void scheduleOnceImpl(Callback method, float delay);
    void unscheduleImpl(Callback method);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    int zOrder_ = 0;
    int tag_ = -1;
    std::string name_;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool ignoreAnchorForPosition_ = false;

private:
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<Action*> actions_;
    unsigned arrival_ = 0;
    bool childrenSorted_ = true;
    bool running_ = false;
    mutable bool dirty_ = true;
    mutable Affine transform_;
};

}  // namespace engine
