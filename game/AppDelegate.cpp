/*
 * Starts the game and carries it through pauses. Launching sets the view and its design
 * resolution, loads the kept state, applies it to the audio and then runs the splash scene. Going
 * to the background cancels touches and halts animation and sound; coming back restarts the last
 * two.
 */
#include "game/AppDelegate.h"

#include "engine/director/Director.h"
#include "game/AudioToggles.h"
#include "game/Globals.h"
#include "game/KeptLook.h"
#include "game/Language.h"
#include "game/SplashScreen.h"
#include "game/album/Album.h"

using engine::Director;

bool AppDelegate::applicationDidFinishLaunching() {
    Director& director = Director::instance();
    director.setOpenGLView(&director.sharedView());

    // GrownUpsCorner::init() fits its layer to the shape only while this is true.
    isIphone5 = true;
    FollowSurfaceShape();  // 150 at 9:16

    // The layout shape is portrait at every surface: wider ones show it as a column.
    engine::Size shape = director.sharedView().layoutShape();
    float w = shape.width, h = shape.height;
    // Portrait shapes give 768 by 1024 and landscape ones 1024 by 768; equal sides fail both tests
    // and give 1024 by 1024.
    director.sharedView().setDesignResolution(w < h ? 768 : 1024, w > h ? 768 : 1024,
                                              engine::View::Policy::ExactFit);
    director.chooseAssetSet();

    // Must come before the volume calls below, which are worked out from the loaded toggles.
    LoadAudioToggles();
    LoadLanguage();
    LoadKeptLook();
    Album::Open();
    director.audio().playBackgroundMusic("bg.mp3", true);
    director.audio().setBackgroundMusicVolume(MusicVolume());
    // Effects start at full volume; only a kept "off" needs saying.
    if (SoundOnOff == 1) director.audio().setEffectsVolume(EffectsVolume());
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(SplashScreen::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director& director = Director::instance();
    director.touchDispatcher().cancelAll();
    director.stopAnimation();
    director.audio().pauseBackgroundMusic();
    director.audio().pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    Director& director = Director::instance();
    director.startAnimation();
    director.audio().resumeBackgroundMusic();
    director.audio().resumeAllEffects();
}
