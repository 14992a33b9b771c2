#include "game/dressup/DressUp_View.h"

#include "engine/director/Director.h"
#include "game/Globals.h"
#include "game/Level_Screen.h"
#include "game/ScreenKit.h"
#include "game/ScreenPattern.h"
#include "game/SettingPannel.h"

using namespace engine;

Scene* DressUp_View::scene() { return SceneWith<DressUp_View>(); }
DressUp_View* DressUp_View::create() { return CreateScreen<DressUp_View>(); }

bool DressUp_View::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    Setting_Pannel = SettingPannel::create();
    Setting_Pannel->setName("Setting_Pannel");
    addChild(Setting_Pannel, 100);
    Size win = Director::instance().winSize();
    DressUp_Bg = MemberSprite("DressupBg.png", "DressUp_Bg");
    DressUp_Bg->setPosition(win.width * 0.5f, win.height * 0.5f);
    DressUp_Bg->setScaleX(POSX());
    DressUp_Bg->setScaleY(POSY());
    addChild(DressUp_Bg, 0);
    if (isIphone5) {
        setScaleY(0.75f);
        DressUp_Bg->setScaleY(1.35f);
    }
    return true;
}

void DressUp_View::keyBackClicked() {
    Director::instance().audio().stopAllEffects();
    PlayEffect("tap.mp3");
    setKeypadEnabled(false);
    Director::instance().replaceScene(Level_Screen::scene());
}
