#pragma once

#include <string>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

// Small pieces every screen uses.

// A sprite named after the member that keeps it, so dumps and tests can find it.
engine::Sprite* MemberSprite(const std::string& file, const std::string& member);

// The point of one touch of the set, in the layer's own space.
engine::Vec2 TouchInLayer(const engine::Layer& layer, const engine::TouchSet& touches);

// Whether a point of the control's parent space is in the control's touch area among the
// screen's other controls (a finger-sized area around its picture).
bool InTouchArea(const engine::Node& control, const std::vector<const engine::Node*>& controls,
                 engine::Vec2 inParent);

// Mirror the sprite horizontally (flip) or back (unflip) under the layout rule.
engine::ScaleTo* Flip(float duration);
engine::ScaleTo* Unflip(float duration);

// The sparkle burst of a tap, at a point of the layer, at the mean scale.
void TapSparkle(engine::Node& layer, engine::Vec2 point,
                const std::string& plist = "level_tap.plist");

unsigned PlayEffect(const std::string& file, bool loop = false);

// Shows another picture on the sprite; its size and texture rectangle stay.
void SetImage(engine::Sprite& sprite, const std::string& file);

// Lends a sprite another blend pair for as long as this lives.
class BlendLease {
public:
    BlendLease(engine::Sprite& sprite, engine::BlendFunc blend)
        : sprite_(sprite), kept_(sprite.blendFunc()) {
        sprite_.setBlendFunc(blend);
    }
    ~BlendLease() { sprite_.setBlendFunc(kept_); }
    BlendLease(const BlendLease&) = delete;
    BlendLease& operator=(const BlendLease&) = delete;

private:
    engine::Sprite& sprite_;
    engine::BlendFunc kept_;
};

// One of the eight praise voices, by a random number mod 9 (the thank-you comes twice as
// often). Returns the id to lock on while it speaks, never 0, even when nothing could play.
unsigned PlayPraiseVoice();

// The activities' back key: every effect stops, a tap sounds, and the selection screen
// replaces the running scene at once.
void LeaveToSelection(engine::Layer& activity);
