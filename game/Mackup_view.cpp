#include "game/Mackup_view.h"

#include "engine/director/Director.h"
#include "game/Level_Screen.h"
#include "game/ScreenKit.h"
#include "game/ScreenPattern.h"

using namespace engine;

Scene* Mackup_view::scene() { return SceneWith<Mackup_view>(); }
Mackup_view* Mackup_view::create() { return CreateScreen<Mackup_view>(); }

bool Mackup_view::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    return true;
}

void Mackup_view::keyBackClicked() {
    Director::instance().audio().stopAllEffects();
    PlayEffect("tap.mp3");
    setKeypadEnabled(false);
    Director::instance().replaceScene(Level_Screen::scene());
}
