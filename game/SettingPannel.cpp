#include "game/SettingPannel.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/AudioToggles.h"
#include "game/Globals.h"
#include "game/GrownUpsCorner.h"
#include "game/Level_Screen.h"
#include "game/ScreenKit.h"
#include "game/ScreenPattern.h"
#include "game/album/Album.h"
#include "game/face/PoseForPhoto.h"
#include "platform/mHelper.h"

using namespace engine;

namespace {

enum Tag {
    kGear = 1001,
    kLevel = 1002,
    kSound = 1003,
    kShare = 1004,
    kMusic = 1005,
    kCorner = 1006
};

// Two pairs of hops along x, one up and one down, 0.2 s each: 4k in all.
Action* Hops(float k) {
    Action* pair = Sequence::create({JumpBy::create(0.2f, {POSX() * k, 0}, POSY() * 25, 1),
                                     JumpBy::create(0.2f, {POSX() * k, 0}, POSY() * -25, 1)});
    return Repeat::create(pair, 2);
}

struct Fan {
    float delay, k;
};
constexpr Fan kShareFan{0.05f, 87}, kMusicFan{0.1f, 66}, kSoundFan{0.15f, 44}, kLevelFan{0.2f, 22};
// The grown-ups' item, small and last in the fan, beyond the share item.
constexpr Fan kCornerFan{0.0f, 112};
constexpr float kCornerScale = 0.6f;

}  // namespace

SettingPannel* SettingPannel::create() { return CreateScreen<SettingPannel>(); }

MenuItemImage* SettingPannel::MakeItem(const char* file, const char* member, int tag, Vec2 at) {
    MenuItemImage* item = MenuItemImage::create(file, file, this, &SettingPannel::menuItemFunction);
    item->setName(member);
    item->setTag(tag);
    item->setPosition(at);
    item->setScaleX(Scale_X * 0.8f);
    item->setScaleY(Scale_Y * 0.8f);
    return item;
}

void SettingPannel::SetItemImage(MenuItemImage* item, const char* file) {
    item->setNormalImage(file);
    item->setSelectedImage(file);
}

bool SettingPannel::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    Win_Size = Director::instance().winSize();
    float w = Win_Size.width, h = Win_Size.height;
    Is_Landscape = w > h;
    Scale_X = Is_Landscape ? w / 1024 : w / 768;
    Scale_Y = Is_Landscape ? h / 768 : h / 1024;

    // In landscape the gear stands as far in from the left edge as in portrait; at -555 it was
    // wholly off the 1024-wide canvas, and the panel out of reach.
    // Near the top edge: 580 at 9:16, where the edge offset is 150.
    Vec2 gear = Is_Landscape ? DesignPos(-448, 310) : DesignPos(-320, 430 + iphone5_Pos);
    Btn_Setting = MakeItem("Setting.png", "Btn_Setting", kGear, gear);
    Btn_Level = MakeItem("Level.png", "Btn_Level", kLevel, gear);
    Btn_Sound = MakeItem("Sound.png", "Btn_Sound", kSound, gear);
    Btn_Music = MakeItem("Music_on.png", "Btn_Music", kMusic, gear);
    Btn_Share = MakeItem("Share.png", "Btn_Share", kShare, gear);
    Btn_Corner = MakeItem("Corner.png", "Btn_Corner", kCorner, gear);
    Btn_Corner->setScaleX(Scale_X * kCornerScale);
    Btn_Corner->setScaleY(Scale_Y * kCornerScale);
    for (MenuItemImage* item : {Btn_Level, Btn_Sound, Btn_Music, Btn_Share, Btn_Corner})
        item->setVisible(false);

    Setting_Menu =
        Menu::create({Btn_Corner, Btn_Level, Btn_Sound, Btn_Music, Btn_Share, Btn_Setting});
    Setting_Menu->setName("Setting_Menu");
    addChild(Setting_Menu);

    ApplySound();
    ApplyMusic();
    SetItemsEnabled(false);
    return true;
}

// The stored toggles, carried into every new panel through the volumes and the pictures.
void SettingPannel::ApplySound() {
    AudioEngine& audio = Director::instance().audio();
    SetItemImage(Btn_Sound, SoundOnOff == 1 ? "Mute.png" : "Sound.png");
    audio.setEffectsVolume(EffectsVolume());
}

void SettingPannel::ApplyMusic() {
    AudioEngine& audio = Director::instance().audio();
    SetItemImage(Btn_Music, MusicOnOff == 1 ? "Music_off.png" : "Music_on.png");
    audio.setBackgroundMusicVolume(MusicVolume());
}

void SettingPannel::SetItemsEnabled(bool enabled) {
    for (MenuItemImage* item : {Btn_Level, Btn_Sound, Btn_Share, Btn_Music, Btn_Corner})
        item->setEnabled(enabled);
}

void SettingPannel::Pulse(MenuItemImage* item) {
    item->runAction(Sequence::create(
        {ScaleTo::create(0.2f, PanelScale()), ScaleTo::create(0.2f, PanelScale() * 0.8f)}));
}

void SettingPannel::FanOut() {
    struct {
        MenuItemImage* item;
        Fan fan;
    } items[] = {{Btn_Corner, kCornerFan},
                 {Btn_Share, kShareFan},
                 {Btn_Music, kMusicFan},
                 {Btn_Sound, kSoundFan},
                 {Btn_Level, kLevelFan}};
    for (auto& [item, fan] : items)
        item->runAction(
            Sequence::create({DelayTime::create(fan.delay), Show::create(), Hops(fan.k)}));
    SetItemsEnabled(true);
    Panel_Open = 1;
}

void SettingPannel::FoldIn() {
    SetItemsEnabled(false);
    struct {
        MenuItemImage* item;
        Fan fan;
    } items[] = {{Btn_Corner, kCornerFan},
                 {Btn_Share, kShareFan},
                 {Btn_Music, kMusicFan},
                 {Btn_Sound, kSoundFan}};
    for (auto& [item, fan] : items)
        item->runAction(
            Sequence::create({DelayTime::create(fan.delay), Hops(-fan.k), Hide::create()}));
    Btn_Level->stopAllActions();
    Btn_Level->setScale(MeanScale() * 0.8f);
    Btn_Level->runAction(
        Sequence::create({DelayTime::create(kLevelFan.delay), Hops(-kLevelFan.k), Hide::create()}));
    Panel_Open = 0;
}

void SettingPannel::menuItemFunction(Node* sender) {
    // The level item hops last and longest: a fold-in started before it lands would stop it
    // off its place.
    for (MenuItemImage* busy :
         {Btn_Setting, Btn_Sound, Btn_Share, Btn_Music, Btn_Level, Btn_Corner})
        if (busy->numberOfRunningActions() > 0) return;
    PlayEffect("tap.mp3");
    AudioEngine& audio = Director::instance().audio();
    switch (sender->tag()) {
        case kGear:
            Btn_Setting->runAction(Sequence::create({ScaleTo::create(0.2f, PanelScale() * 0.6f),
                                                     ScaleTo::create(0.2f, PanelScale() * 0.8f)}));
            if (Panel_Open == 0) {
                FanOut();
            } else {
                FoldIn();
            }
            break;
        case kLevel:
            audio.stopAllEffects();
            PlayEffect("tap.mp3");
            Btn_Level->stopAllActions();
            Btn_Level->setScale(MeanScale() * 0.8f);
            Pulse(Btn_Level);
            Director::instance().replaceSceneWithFade(Level_Screen::scene(), 1.0f);
            break;
        case kSound:
            Pulse(Btn_Sound);
            SoundOnOff = SoundOnOff == 0 ? 1 : 0;
            ApplySound();
            SaveAudioToggles();
            break;
        case kShare:
            Pulse(Btn_Share);
            Capture();
            break;
        case kCorner:
            if (Node* scene = Director::instance().runningScene())
                GrownUpsCorner::OpenOver(*scene, [this] {
                    ApplySound();
                    ApplyMusic();
                });
            break;
        case kMusic:
            Pulse(Btn_Music);
            MusicOnOff = MusicOnOff == 0 ? 1 : 0;
            ApplyMusic();
            SaveAudioToggles();
            break;
        default:
            break;
    }
}

// The activity as it stands, full height and without the panel, into "Image_Save.png".
void SettingPannel::Capture() {
    // One pixel a design unit: at the window's own pixel size the unsqueezed layer would come
    // out stretched by the window's shape.
    int w = static_cast<int>(Win_Size.width), h = static_cast<int>(Win_Size.height);
    RenderTexture* picture = RenderTexture::create(w, h, w, h);
    picture->setPosition(Win_Size.width / 2, Win_Size.height / 2);
    picture->begin();
    Setting_Menu->setVisible(false);
    Node* activity = parent();
    if (activity) {
        if (isIphone5) activity->setScaleY(1);
        PoseForPhoto pose(activity);
        picture->drawNode(*activity);
        if (isIphone5) activity->setScaleY(CurrentShape().layerScaleY());
    }
    Setting_Menu->setVisible(true);
    picture->end();
    // Written as "Image_Save.png" and kept in her album; the host is asked to share it once it
    // is written, whether the save went through or not. Where that happens on a worker, the
    // pixels are read in the next frame, which has no capture of its own to draw.
    if (Album::WritesInBackground() && parent()) {
        // A little over a frame: the capture's own frame is over before the pixels are read.
        picture->runAction(Sequence::create({DelayTime::create(0.02f), CallFunc::create([picture] {
                                                 Album::KeepPhoto(picture->target().readPixels());
                                             })}));
    } else {
        Album::KeepPhoto(picture->target().readPixels());
    }
    Snapshot(picture);
}

// A camera's flash and click, and the photo flying off to where the menu's album button is.
void SettingPannel::Snapshot(RenderTexture* picture) {
    PlayEffect("shutter.mp3");
    Node* activity = parent();
    if (!activity) return;
    Sprite* flash = MemberSprite("Album_Flash.png", "Photo_Flash");
    flash->setPosition(activity->convertToNodeSpace({Win_Size.width / 2, Win_Size.height / 2}));
    flash->setScaleX(Win_Size.width / std::max(1.0f, flash->contentSize().width) + 1);
    flash->setScaleY(2 * Win_Size.height / std::max(1.0f, flash->contentSize().height));
    flash->runAction(Sequence::create({FadeTo::create(0.35f, 0), RemoveSelf::create()}));
    activity->addChild(flash, 3000);

    picture->setName("Photo_Flight");
    picture->setPosition(activity->convertToNodeSpace({Win_Size.width / 2, Win_Size.height / 2}));
    picture->setScale(0.8f);
    picture->runAction(Sequence::create(
        {DelayTime::create(0.15f),
         Spawn::create({MoveTo::create(0.6f, DesignPos(kAlbumButtonX, kAlbumButtonY)),
                        ScaleTo::create(0.6f, 0.1f)}),
         FadeTo::create(0.1f, 0), RemoveSelf::create()}));
    activity->addChild(picture, 2999);
}

void SettingPannel::touchesBegan(const TouchSet& touches) {
    Touch_Point = TouchInLayer(*this, touches);
}
void SettingPannel::touchesMoved(const TouchSet& touches) {
    Touch_Point = TouchInLayer(*this, touches);
}
void SettingPannel::touchesEnded(const TouchSet& touches) {
    Touch_Point = TouchInLayer(*this, touches);
}
