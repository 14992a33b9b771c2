#include "game/Girl.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "game/Globals.h"

int Girl = kDefaultGirl;

OwnLook OwnLookOf(int girl) {
    // tools/assets/art/catalog.py MAIN_KIDS: a blonde with blue eyes, the chestnut waves with
    // brown eyes of a fresh look, dark curls with dark brown eyes.
    switch (girl) {
        case 1:
            return {1, 1};
        case 3:
            return {5, 7};
        default:
            return {8, 0};
    }
}

void ChooseGirl(int girl) {
    if (girl < 1 || girl > kGirls || girl == Girl) return;
    Girl = girl;
    const OwnLook own = OwnLookOf(girl);
    Hair = own.hair;
    EyeBall = own.eyeBall;
    ShowGirl();
}

void ShowGirl() {
    engine::Director::instance().textureCache().setVariant(
        Girl == kDefaultGirl ? std::string() : "girl" + std::to_string(Girl));
}
