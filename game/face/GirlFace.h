#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/face/BlinkClock.h"
#include "game/face/Expression.h"
#include "game/face/Gaze.h"

// The sprites one screen gives her answers; none of them is a painted or worn layer.
struct FaceSprites {
    engine::Sprite* irises = nullptr;  // moved by her gaze; none where her face is too small
    engine::Sprite* eyes = nullptr;    // her faces over her eyes, hidden while they are open
    engine::Sprite* cheeks = nullptr;  // rosy while she smiles; may be none
};

// How she answers on one screen: eyes that follow a held tool, blinks, and a face for what
// happens, with a wordless sound now and then. A node of the screen's tree that takes no
// touch; it moves her irises and shows her own overlays, nothing else.
class GirlFace : public engine::Node {
public:
    // The picture of an expression on this face; it may follow the look (the lids carry the
    // eye shadow she wears).
    using Pictures = std::function<std::string(Expression)>;

    struct Setup {
        FaceSprites sprites;
        Pictures pictures;
        engine::Vec2 eyesCentre;            // between her eyes, in the irises' parent space
        engine::Vec2 layout{1, 1};          // parent units per design unit
        engine::Vec2 reach{0, 0};           // how far her irises may go, in design units
        std::optional<uint32_t> blinkSeed;  // none: the screen blinks her itself
        // Whether her cheeks may glow now; none: always. A face under a mask keeps its colour.
        std::function<bool()> cheeksMayGlow;
    };
    static GirlFace* create(Setup setup);

    // Her eyes go toward a point of the irises' parent space, and back when she looks ahead.
    void lookAt(engine::Vec2 point);
    void lookAhead();
    // While a tool works on her eyes she does not blink.
    void keepEyesOpen(bool open) { eyesOpenHeld_ = open; }

    // An expression for a while, over whatever is held; then, if given, another.
    void show(Expression e, float seconds, Expression then = Expression::None,
              float thenSeconds = 0);
    // An expression until let go.
    void hold(Expression e);
    void letGo();
    Expression shown() const;
    const FaceSprites& sprites() const { return setup_.sprites; }

    // Plays a sound of hers unless a praise line speaks or she has just made one. True when
    // it plays.
    bool murmur(const std::string& file, bool praiseSpeaking);

    bool init() override;
    void update(float dt) override;

    static constexpr float kMurmurGap = 1.5f;  // seconds between two of her sounds

private:
    explicit GirlFace(Setup setup);
    void Apply();

    Setup setup_;
    Gaze gaze_;
    std::optional<BlinkClock> blinks_;
    engine::Vec2 irisRest_{0, 0};
    struct Timed {
        Expression e = Expression::None;
        float left = 0;
    };
    Timed now_, next_;
    Expression held_ = Expression::None;
    bool blinking_ = false;
    bool eyesOpenHeld_ = false;
    float murmurGap_ = 0;
    std::string picture_;
};
