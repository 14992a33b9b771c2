/*
 * Sets up a layer that listens for the back key and then swaps itself for a new activity selection
 * scene.
 */
#include "game/DressUp_View.h"

#include "engine/director/Director.h"
#include "game/Level_Screen.h"
#include "game/ScreenKit.h"
#include "game/ScreenPattern.h"

using namespace engine;

Scene* DressUp_View::scene() { return SceneWith<DressUp_View>(); }
DressUp_View* DressUp_View::create() { return CreateScreen<DressUp_View>(); }

bool DressUp_View::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    return true;
}

void DressUp_View::keyBackClicked() {
    Director::instance().audio().stopAllEffects();
    PlayEffect("tap.mp3");
    // With the keypad off, a second press cannot ask for another scene change.
    setKeypadEnabled(false);
    Director::instance().replaceScene(Level_Screen::scene());
}
