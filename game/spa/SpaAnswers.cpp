// Her answers in the spa: eyes squeezed shut under the water and the steam, a giggle under
// the towel, a wince at the plucker and the needle, and a smile at every reward. They lie
// over her eyes; the blink loop, the tools and the rewards go on as they are.
#include "game/ScreenKit.h"
#include "game/face/GirlFace.h"
#include "game/spa/Spa_View.h"

using namespace engine;

void Spa_View::BuildAnswers() {
    // Over the foam and the masks, under the tools in hand, whose atlas page they share: her
    // faces cost no draw call of their own.
    Spa_Mood = Add("Spa_Eyesmile.png", "Spa_Mood", this, 384.59f, 572.3f, 19);
    Spa_Cheeks = Add("Spa_cheeks.png", "Spa_Cheeks", this, 384.05f, 460.56f, 19);
    GirlFace::Setup face;
    face.sprites = {nullptr, Spa_Mood, Spa_Cheeks};
    face.pictures = [](Expression e) -> std::string {
        switch (e) {
            case Expression::Giggle:
                return "Spa_Eyegiggle.png";
            case Expression::Squeeze:
                return "Spa_Eyesqueeze.png";
            case Expression::Wince:
                return "Spa_Eyewince.png";
            default:
                return "Spa_Eyesmile.png";
        }
    };
    face.cheeksMayGlow = [this] {
        for (const Sprite* cover : {Soap_Foam, Face_Mask1, Face_Mask2, Face_Mask3})
            if (cover && cover->isVisible()) return false;
        return true;
    };
    Girl_Face = GirlFace::create(std::move(face));
    if (Girl_Face) addChild(Girl_Face, 0);
}

// Held while the tool is on her face; off it she is herself again, with a sigh of relief
// after the water or the steam.
void Spa_View::FeelTool(bool onFace, Expression e, const char* sound) {
    if (!Girl_Face) return;
    const Expression before = Girl_Face->shown();
    if (onFace) {
        Girl_Face->hold(e);
        if (sound) Girl_Face->murmur(sound, Voice_Id != 0);
        return;
    }
    Girl_Face->letGo();
    if (before == Expression::Squeeze) Girl_Face->murmur("aah.mp3", Voice_Id != 0);
}

// A little sting, then relief.
void Spa_View::Wince() {
    if (!Girl_Face) return;
    Girl_Face->show(Expression::Wince, 0.35f, Expression::Smile, 0.5f);
    Girl_Face->murmur("ooh.mp3", Voice_Id != 0);
}
