/*
 * Gives the screens their common helpers for making sprites, mapping touches, mirroring, playing
 * effects and leaving for the selection screen. They reach audio, textures and the running scene
 * through the Director singleton.
 */
#include "game/ScreenKit.h"

#include "engine/director/Director.h"
#include "engine/input/TouchArea.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "game/Globals.h"
#include "game/Level_Screen.h"

using namespace engine;

Sprite* MemberSprite(const std::string& file, const std::string& member) {
    Sprite* s = Sprite::create(file);
    s->setName(member);
    return s;
}

bool InTouchArea(const Node& control, const std::vector<const Node*>& controls, Vec2 inParent) {
    // The area is tested in world space; a control without a parent has its point taken as a world
    // point already.
    Vec2 window = control.parent() ? control.parent()->convertToWorldSpace(inParent) : inParent;
    return touchArea(control, controls).containsPoint(window);
}

Vec2 TouchInLayer(const Layer& layer, const TouchSet& touches) {
    // An empty set has no front touch to read, so the zero point stands in for it.
    if (touches.empty()) return {};
    Vec2 gl = Director::instance().convertToGL(touches.front()->locationInView());
    return layer.convertToNodeSpace(gl);
}

// The scale is an absolute target, so a repeated flip stays mirrored instead of turning back.
ScaleTo* Flip(float duration) { return ScaleTo::create(duration, -POSX(), POSY()); }
ScaleTo* Unflip(float duration) { return ScaleTo::create(duration, POSX(), POSY()); }

void TapSparkle(Node& layer, Vec2 point, const std::string& plist) {
    ParticleSystem* sparkle = ParticleSystem::create(plist);
    sparkle->setPosition(point);
    sparkle->setScale(MeanScale());
    layer.addChild(sparkle, 1000);
}

unsigned PlayEffect(const std::string& file, bool loop) {
    return Director::instance().audio().playEffect(file, loop);
}

void SetImage(Sprite& sprite, const std::string& file) {
    sprite.setTexture(Director::instance().textureCache().addImage(file));
}

unsigned PlayPraiseVoice() {
    static const char* const kPraise[9] = {"amazing.mp3",   "bravo.mp3",    "excellent.mp3",
                                           "fantastic.mp3", "perfect.mp3",  "verygood.mp3",
                                           "thankyou.mp3",  "thankyou.mp3", "cool.mp3"};
    unsigned id = PlayEffect(kPraise[Random32() % 9]);
    // DressUp_View::playVoice reads 0 as unlocked, so a failed play must still return something
    // else.
    return id != 0 ? id : 1;
}

void LeaveToSelection(Layer& activity) {
    // Stopping comes before the tap sound, which would otherwise be cut off too.
    Director::instance().audio().stopAllEffects();
    PlayEffect("tap.mp3");
    activity.setKeypadEnabled(false);
    Director::instance().replaceScene(Level_Screen::scene());
}
