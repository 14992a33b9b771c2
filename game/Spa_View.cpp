#include "game/Spa_View.h"

#include "engine/director/Director.h"
#include "game/Level_Screen.h"
#include "game/ScreenKit.h"
#include "game/ScreenPattern.h"

using namespace engine;

Scene* Spa_View::scene() { return SceneWith<Spa_View>(); }
Spa_View* Spa_View::create() { return CreateScreen<Spa_View>(); }

bool Spa_View::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    return true;
}

void Spa_View::keyBackClicked() {
    Director::instance().audio().stopAllEffects();
    PlayEffect("tap.mp3");
    setKeypadEnabled(false);
    Director::instance().replaceScene(Level_Screen::scene());
}
