// The menu girls come alive: each blinks now and then, and the one tapped giggles.
#include <string>

#include "game/Girl.h"
#include "game/Globals.h"
#include "game/KeptLook.h"
#include "game/MainScreen.h"
#include "game/ScreenKit.h"
#include "game/face/GirlFace.h"

using namespace engine;

void MainScreen::BuildGirlFaces() {
    // One draw for all three, after the menu's own, so theirs stay as they were.
    const uint32_t seed = Random32();
    Sprite* girls[] = {Main_Char1, Main_Char2, Main_Char3};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // Her faces lie on her picture as a child of it: they turn, flip and jump with her.
        Sprite* eyes = MemberSprite("Main_Char" + n + "_lids.png", "Main_Char" + n + "_Lids");
        const Size size = girls[i]->contentSize();
        eyes->setPosition(size.width / 2, size.height / 2);
        girls[i]->addChild(eyes, 1);
        GirlFace::Setup face;
        face.sprites = {nullptr, eyes, nullptr};
        face.pictures = [n](Expression e) {
            return "Main_Char" + n + (e == Expression::Giggle ? "_giggle.png" : "_lids.png");
        };
        face.blinkSeed = seed + 0x9E3779B9u * static_cast<uint32_t>(i);
        Girl_Faces[i] = GirlFace::create(std::move(face));
        if (!Girl_Faces[i]) continue;
        Girl_Faces[i]->setName("Girl_Faces" + n);
        addChild(Girl_Faces[i], 0);
    }
}

// The girl under the finger, in the order the menu tests them: she giggles, and she is the
// girl the child plays from now on.
void MainScreen::Giggle() {
    Sprite* girls[] = {Main_Char1, Main_Char2, Main_Char3};
    for (int i = 0; i < 3; ++i) {
        if (!girls[i]->boundingBox().containsPoint(Touch_Point)) continue;
        ChooseGirl(i + 1);
        SaveLookIfChanged();
        if (GirlFace* face = Girl_Faces[i]) {
            face->show(Expression::Giggle, 0.8f);
            face->murmur("giggle.mp3", false);
        }
        return;
    }
}
