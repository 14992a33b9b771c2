/*
 * Shows a centred picture and then hands over to the main screen from a one-shot timer started in
 * init().
 */
#include "game/SplashScreen.h"

#include "engine/director/Director.h"
#include "game/MainScreen.h"
#include "game/ScreenPattern.h"

using namespace engine;

Scene* SplashScreen::scene() { return SceneWith<SplashScreen>(); }
SplashScreen* SplashScreen::create() { return CreateScreen<SplashScreen>(); }

bool SplashScreen::init() {
    if (!Layer::init()) return false;
    Win_Size = Director::instance().winSize();
    Splash_Image = Sprite::create("Potrait.png");
    Splash_Image->setName("Splash_Image");
    // Drawn at the picture's own size: no layout scale.
    Splash_Image->setPosition(Win_Size.width * 0.5f, Win_Size.height * 0.5f);
    Splash_Image->setBackdrop(true);
    addChild(Splash_Image, 0);
    // The main screen's scene is built only when the timer fires, not during this init(), and
    // replacing the scene there ends the splash.
    scheduleOnce(&SplashScreen::OpenLevel, 1.5f);
    return true;
}

void SplashScreen::OpenLevel() { Director::instance().replaceScene(MainScreen::scene()); }
