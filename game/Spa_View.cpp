/*
 * Builds a layer from a centred background and a settings panel, and lets the back key replace the
 * scene with the selection screen.
 */
#include "game/Spa_View.h"

#include "engine/director/Director.h"
#include "game/Globals.h"
#include "game/Level_Screen.h"
#include "game/ScreenKit.h"
#include "game/ScreenPattern.h"
#include "game/SettingPannel.h"

using namespace engine;

Scene* Spa_View::scene() { return SceneWith<Spa_View>(); }
Spa_View* Spa_View::create() { return CreateScreen<Spa_View>(); }

bool Spa_View::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    Size win = Director::instance().winSize();
    Spa_Bg = MemberSprite("Spa_bg2.png", "Spa_Bg");
    Spa_Bg->setPosition(win.width * 0.5f, win.height * 0.5f);
    Spa_Bg->setScaleX(POSX());
    Spa_Bg->setScaleY(POSY());
    addChild(Spa_Bg, 0);
    Spa_Setting = SettingPannel::create();
    Spa_Setting->setName("Spa_Setting");
    // Z-order 100 keeps the panel above the background at 0.
    addChild(Spa_Setting, 100);
    if (isIphone5) {
        setScaleY(0.75f);
        // Replaces the POSY() scale set above to make up for the squeezed layer: 0.75 * 1.35 is
        // about 1.01 of the picture's height.
        Spa_Bg->setScaleY(1.35f);
    }
    return true;
}

void Spa_View::keyBackClicked() {
    Director::instance().audio().stopAllEffects();
    PlayEffect("tap.mp3");
    // Turned off before the scene changes, so another back press is not handled here.
    setKeypadEnabled(false);
    Director::instance().replaceScene(Level_Screen::scene());
}
