/*
 * Puts one of two pictures in the middle of the running scene's first child, above its other
 * content, and lets it fade in, stay and remove itself after about 3.15 seconds.
 */
#include "game/album/AlbumNotice.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/ScreenKit.h"
#include "widgets/ScreenLayout.h"

using namespace engine;

void ShowAlbumNotice(AlbumNotice notice) {
    Scene* scene = Director::instance().runningScene();
    if (!scene || scene->children().empty()) return;
    Node* screen = scene->children().front();
    Sprite* picture = MemberSprite(
        notice == AlbumNotice::kFull ? "Album_Full.png" : "Album_NoRoom.png", "Album_Notice");
    Size win = Director::instance().winSize();
    // The centre is in window units, so it is converted into the space of the node that becomes
    // the picture's parent.
    picture->setPosition(screen->convertToNodeSpace({win.width / 2, win.height / 2}));
    picture->setOpacity(0);
    picture->runAction(Sequence::create({FadeTo::create(0.25f, 255), DelayTime::create(2.5f),
                                         FadeTo::create(0.4f, 0), RemoveSelf::create()}));
    screen->addChild(picture, 2000);
}
