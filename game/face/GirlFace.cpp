/*
 * Decides which one expression shows: a timed one from show() wins over a held one, and a blink
 * comes last. Each update() runs the timers, then the blink clock, then the gaze, and ends in
 * Apply(), which sets the overlay sprites from shown().
 */
#include "game/face/GirlFace.h"

#include <new>

#include "engine/base/Ref.h"
#include "game/ScreenKit.h"

using namespace engine;

GirlFace* GirlFace::create(Setup setup) {
    return initialized(new (std::nothrow) GirlFace(std::move(setup)));
}

// gaze_ can read setup_.reach because setup_ is declared, and so filled, before it.
GirlFace::GirlFace(Setup setup) : setup_(std::move(setup)), gaze_(setup_.reach) {
    if (setup_.blinkSeed) blinks_.emplace(*setup_.blinkSeed);
    if (setup_.sprites.irises) irisRest_ = setup_.sprites.irises->position();
}

bool GirlFace::init() {
    setName("Girl_Face");
    scheduleUpdate();
    Apply();
    return true;
}

void GirlFace::lookAt(Vec2 point) {
    const Vec2 d = point - setup_.eyesCentre;
    // Parent units become design units here; update() multiplies by the same layout on the way
    // back.
    gaze_.lookAt({d.x / setup_.layout.x, d.y / setup_.layout.y});
}

void GirlFace::lookAhead() { gaze_.lookAhead(); }

void GirlFace::show(Expression e, float seconds, Expression then, float thenSeconds) {
    now_ = {e, seconds};
    next_ = {then, thenSeconds};
    Apply();
}

void GirlFace::hold(Expression e) {
    if (held_ == e) return;
    held_ = e;
    Apply();
}

void GirlFace::letGo() { hold(Expression::None); }

Expression GirlFace::shown() const {
    if (now_.e != Expression::None) return now_.e;
    if (held_ != Expression::None) return held_;
    return blinking_ ? Expression::Closed : Expression::None;
}

bool GirlFace::murmur(const std::string& file, bool praiseSpeaking) {
    if (praiseSpeaking || murmurGap_ > 0) return false;
    PlayEffect(file);
    murmurGap_ = kMurmurGap;
    return true;
}

void GirlFace::update(float dt) {
    if (murmurGap_ > 0) murmurGap_ -= dt;
    if (now_.e != Expression::None) {
        now_.left -= dt;
        if (now_.left <= 0) {
            // Time overrun is dropped, so the next expression gets its full seconds.
            now_ = next_;
            next_ = {};
        }
    }
    // Worked out after the timers, so a blink that was waiting may start in the very frame an
    // expression ends.
    const bool free = now_.e == Expression::None && held_ == Expression::None;
    if (blinks_) blinking_ = blinks_->step(dt, free && !eyesOpenHeld_);
    if (Sprite* irises = setup_.sprites.irises) {
        const Vec2 o = gaze_.step(dt);
        irises->setPosition(irisRest_ + Vec2(o.x * setup_.layout.x, o.y * setup_.layout.y));
    }
    Apply();
}

void GirlFace::Apply() {
    const Expression e = shown();
    if (Sprite* eyes = setup_.sprites.eyes) {
        eyes->setVisible(e != Expression::None);
        if (e != Expression::None && setup_.pictures) {
            std::string picture = setup_.pictures(e);
            // Compares file names, not expressions, so a changed eye shadow swaps the picture
            // under the same expression.
            if (picture != picture_) {
                SetImage(*eyes, picture);
                picture_ = std::move(picture);
            }
        }
    }
    if (Sprite* cheeks = setup_.sprites.cheeks)
        cheeks->setVisible((e == Expression::Smile || e == Expression::Giggle) &&
                           (!setup_.cheeksMayGlow || setup_.cheeksMayGlow()));
}
