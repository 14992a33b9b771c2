/*
 * Builds the makeup screen from a background and a settings panel, and returns to the activity
 * selection on the back key.
 */
#include "game/Mackup_view.h"

#include "engine/director/Director.h"
#include "game/Globals.h"
#include "game/Level_Screen.h"
#include "game/ScreenKit.h"
#include "game/ScreenPattern.h"
#include "game/SettingPannel.h"

using namespace engine;

Scene* Mackup_view::scene() { return SceneWith<Mackup_view>(); }
Mackup_view* Mackup_view::create() { return CreateScreen<Mackup_view>(); }

bool Mackup_view::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    Setting_Pannel = SettingPannel::create();
    Setting_Pannel->setName("Setting_Pannel");
    // The high z keeps the panel above the background and anything added at a lower z.
    addChild(Setting_Pannel, 1000);
    Size win = Director::instance().winSize();
    Mackup_Bg = MemberSprite("mackup_background.png", "Mackup_Bg");
    Mackup_Bg->setPosition(win.width * 0.5f, win.height * 0.5f);
    Mackup_Bg->setScaleX(POSX());
    Mackup_Bg->setScaleY(POSY());
    addChild(Mackup_Bg, 0);
    if (isIphone5) {
        setScaleY(0.75f);
        // The layer's squeeze also acts on its children: 0.75 * 1.35 is about 1.01, so the
        // background keeps roughly its full height.
        Mackup_Bg->setScaleY(1.35f);
    }
    return true;
}

void Mackup_view::keyBackClicked() {
    Director::instance().audio().stopAllEffects();
    PlayEffect("tap.mp3");
    // Stops a second press from replacing the scene again.
    setKeypadEnabled(false);
    Director::instance().replaceScene(Level_Screen::scene());
}
