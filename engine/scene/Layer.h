#pragma once

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

// A full-window node that can take touch sets and the back key. Placed by its lower-left
// corner, it scales and turns about the window centre.
class Layer : public Node, public TouchSetHandler, public BackKeyHandler {
public:
    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void keyBackClicked() override {}
    Node* handlerNode() override { return this; }

    void onEnter() override;
    void onExit() override;
    const char* kind() const override { return "layer"; }

protected:
    Layer();
    // How this layer joins the touch dispatcher; menus claim instead of taking sets.
    virtual void registerWithTouchDispatcher();
    virtual void unregisterFromTouchDispatcher();

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

// A solid colour over the layer's whole size.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    const char* kind() const override { return "layer-color"; }

protected:
    explicit LayerColor(Color4B color);
};

}  // namespace engine
