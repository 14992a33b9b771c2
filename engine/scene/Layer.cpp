/*
 * Makes a node the size of the window that can receive input, and a variant that fills itself with
 * one colour. The enabled flags record what a layer wants, while joining and leaving the
 * dispatchers is tied to onEnter and onExit. The setters therefore reach a dispatcher only while
 * the layer runs; before that they leave the joining to onEnter.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

Layer* Layer::create() { return initialized(new Layer()); }

Layer::Layer() {
    ignoreAnchorForPosition_ = true;
    anchor_ = {0.5f, 0.5f};
}

bool Layer::init() {
    // The size is read once, here; nothing in this class follows a later change of the window.
    setContentSize(Director::instance().winSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    // An unchanged value stops here, so a running layer does not join or leave twice in a row.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterFromTouchDispatcher();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        Director::instance().keypadDispatcher().add(this);
    } else {
        Director::instance().keypadDispatcher().remove(this);
    }
}

void Layer::registerWithTouchDispatcher() {
    Director::instance().touchDispatcher().addSetHandler(this);
}
void Layer::unregisterFromTouchDispatcher() {
    Director::instance().touchDispatcher().removeSetHandler(this);
}

void Layer::onEnter() {
    // Registered before the children enter, so parents hear touches first.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Director::instance().keypadDispatcher().add(this);
    Node::onEnter();
}

void Layer::onExit() {
    // The flags stay set, so a layer that enters again joins the same dispatchers again.
    if (touchEnabled_) unregisterFromTouchDispatcher();
    if (keypadEnabled_) Director::instance().keypadDispatcher().remove(this);
    Node::onExit();
}

LayerColor* LayerColor::create(Color4B color) { return initialized(new LayerColor(color)); }

LayerColor::LayerColor(Color4B color) {
    color_ = {color.r, color.g, color.b};
    opacity_ = color.a;
}

void LayerColor::draw(Renderer& renderer, const Affine& world) {
    // The blend mode below expects colour already multiplied by alpha. The casts drop the
    // fraction: 200 at opacity 128 is 100.4, stored as 100.
    float a = opacity_ / 255.0f;
    Color4B c{static_cast<uint8_t>(color_.r * a), static_cast<uint8_t>(color_.g * a),
              static_cast<uint8_t>(color_.b * a), opacity_};
    float w = contentSize_.width, h = contentSize_.height;
    Quad q;
    Vec2 bl = world.apply(Vec2(0, 0)), br = world.apply(Vec2(w, 0));
    Vec2 tl = world.apply(Vec2(0, h)), tr = world.apply(Vec2(w, h));
    q.bl = {bl.x, bl.y, 0, 0, c};
    q.br = {br.x, br.y, 0, 0, c};
    q.tl = {tl.x, tl.y, 0, 0, c};
    q.tr = {tr.x, tr.y, 0, 0, c};
    renderer.drawQuads(nullptr, BlendFunc::premultiplied(), &q, 1);
}

}  // namespace engine
