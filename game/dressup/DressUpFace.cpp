// Her answers in dress-up: blinks, a smile at every choice, and a hop when a whole outfit
// is on. Her face is too small here for eyes that follow.
#include "engine/actions/IntervalActions.h"
#include "game/Globals.h"
#include "game/LookLayers.h"
#include "game/ScreenKit.h"
#include "game/dressup/DressUp_View.h"
#include "game/face/GirlFace.h"

using namespace engine;

void DressUp_View::BuildFace() {
    GirlFace::Setup face;
    face.sprites = {nullptr, Char_Lids, Char_Cheeks};
    face.pictures = [](Expression e) {
        const char* pattern = e == Expression::Smile || e == Expression::Giggle
                                  ? "Dressup_smile%d.png"
                                  : "Dressup_lids%d.png";
        // The lids carry the eye shadow she wears.
        return ItemImage(pattern, EyeShadow >= 1 && EyeShadow <= 10 ? EyeShadow : 0);
    };
    face.blinkSeed = Random32();
    Girl_Face = GirlFace::create(std::move(face));
    if (Girl_Face) addChild(Girl_Face, 0);
}

bool DressUp_View::WholeOutfitOn() const {
    return ((Dress_Top != 0 && Dress_Botum != 0) || Full_Dress != 0) && Shous != 0;
}

void DressUp_View::AnswerChoice(int k) {
    if (!Girl_Face) return;
    Girl_Face->show(Expression::Smile, 1.0f);
    Girl_Face->murmur("hum.mp3", Voice_Id != 0);
    const bool clothes = k == 5 || k == 6 || k == 7 || k == 9;
    // The hop is the girl's layer going up and back down to where it was; her turn, which
    // only scales it, goes on meanwhile. A hop under way is not doubled.
    if (clothes && WholeOutfitOn() && Char_Layer->numberOfRunningActions() <= 1)
        Char_Layer->runAction(JumpBy::create(0.5f, {0, 0}, 40 * POSY(), 1));
}
