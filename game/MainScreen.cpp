/*
 * Builds the animated title menu and turns taps into feedback followed by a change of scene. init
 * places the sprites, starts their endless loops and then adds the girls' faces. touchesBegan
 * tests the title, the girls, the more button and the album in that order, and the first one that
 * takes the touch ends the search. Leaving goes through scheduleOnce, so the tap's animation is
 * seen before the scene is replaced or the store page opens.
 */
#include "game/MainScreen.h"

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "game/Globals.h"
#include "game/KeptLook.h"
#include "game/Level_Screen.h"
#include "game/ScreenKit.h"
#include "game/ScreenPattern.h"
#include "game/album/Album_Screen.h"
#include "platform/HostApplication.h"
#include "platform/mHelper.h"

using namespace engine;

Scene* MainScreen::scene() { return SceneWith<MainScreen>(); }
MainScreen* MainScreen::create() { return CreateScreen<MainScreen>(); }

void MainScreen::ResetSpa() { ResetLookState(); }

// Takes design coordinates and gives the sprite separate x and y scales, which is why later scale
// animations return to POSX() and POSY() or to MeanScale().
Sprite* MainScreen::Place(const char* file, const char* member, float x, float y, Vec2 anchor,
                          int z) {
    Sprite* s = MemberSprite(file, member);
    s->setPosition(DesignPos(x, y));
    s->setScaleX(POSX());
    s->setScaleY(POSY());
    s->setAnchorPoint(anchor);
    addChild(s, z);
    return s;
}

bool MainScreen::init() {
    if (!Layer::init()) return false;
    // A restart finds her girl as she left her; coming back to the menu starts a new look.
    if (!FirstMenuKeepsLook()) {
        // The reset comes before the save, so what is kept is the new look and not the old one.
        ResetSpa();
        SaveLookIfChanged();
    }
    setKeypadEnabled(true);
    setTouchEnabled(true);

    Size win = Director::instance().winSize();
    // The feet anchor lies low in the picture, so the girls lean and flip about their feet and not
    // their middle.
    const Vec2 centre(0.5f, 0.5f), feet(0.52f, 0.1f);
    // The girls, their shadows and the flowers in front of them stand on one strip of meadow
    // that keeps to the bottom edge as the flowers do, so the flowers stay below their feet.
    // On a squat screen it stops short of the edge, clear of the title above.
    const float ground = isIphone5 ? CurrentShape().followEdge(80, 0) : 0;
    Main_Bg = Place("Main_background.png", "Main_Bg", 0, 0, centre, 0);
    // Replaces the design position given above with the true middle of the window.
    Main_Bg->setPosition(win.width * 0.5f, win.height * 0.5f);

    Main_Anim =
        Place("Main_Animation1.png", "Main_Anim", 413.01f, 169.01f - iphone5_Pos, centre, 5);
    Main_Anim->setScaleX(POSX() * 2);
    Main_Anim->setScaleY(POSY() * 2);
    std::vector<std::string> frames;
    // 24 pictures at 0.05 s each make a loop of 1.2 s.
    for (int i = 1; i <= 24; ++i) frames.push_back("Main_Animation" + std::to_string(i) + ".png");
    Main_Anim->runAction(RepeatForever::create(Animate::create(frames, 0.05f)));

    Main_Shadow1 =
        Place("Main_Char_Shadow1.png", "Main_Shadow1", 366.55f, 148.05f + ground, centre, 0);
    Main_Shadow3 =
        Place("Main_Char_Shadow3.png", "Main_Shadow3", 143.51f, 59.87f + ground, centre, 0);
    Main_Shadow2 =
        Place("Main_Char_Shadow2.png", "Main_Shadow2", 605.58f, 17.07f + ground, centre, 0);

    Main_Char1 = Place("Main_Char1.png", "Main_Char1", 595.22f, 130.11f + ground, feet, 0);
    // A pause of 3 to 8 s. Both loops below share this one draw, and each moves for 1.6 s (four
    // flips of 0.4 s, two leans of 0.8 s), so flipping and leaning stay in step.
    float d1 = static_cast<float>(Random32() % 6 + 3);
    Main_Char1->runAction(RepeatForever::create(Sequence::create(
        {Unflip(0.4f), Flip(0.4f), Unflip(0.4f), Flip(0.4f), DelayTime::create(d1)})));
    Main_Char1->runAction(RepeatForever::create(Sequence::create(
        {Spawn::create({MoveBy::create(0.8f, {30, 0}), RotateTo::create(0.8f, 10)}),
         Spawn::create({MoveTo::create(0.8f, DesignPos(606.12f, 80.83f + ground)),
                        RotateTo::create(0.8f, 0)}),
         DelayTime::create(d1)})));

    Main_Char2 = Place("Main_Char2.png", "Main_Char2", 368.6f, 185 + ground, feet, 0);
    Main_Char2->runAction(RepeatForever::create(Sequence::create(
        {Unflip(0.4f), Flip(0.4f), Unflip(0.4f), Flip(0.4f), DelayTime::create(2)})));
    // The jump has no offset, so she lands where she started. Its 1.6 s and the 2 s rest match the
    // flip loop above.
    Main_Char2->runAction(RepeatForever::create(
        Sequence::create({JumpBy::create(1.6f, {0, 0}, 100, 1), DelayTime::create(2)})));

    Main_Char3 = Place("Main_Char3.png", "Main_Char3", 146.42f, 119.73f + ground, feet, 0);
    // A pause of 4 to 8 s, shared by both loops as for the first girl.
    float d3 = static_cast<float>(Random32() % 5 + 4);
    Main_Char3->runAction(RepeatForever::create(Sequence::create(
        {Unflip(0.4f), Flip(0.4f), Unflip(0.4f), Flip(0.4f), DelayTime::create(d3)})));
    // The way back is a MoveTo to her starting point, not a second MoveBy, so repeated rounds
    // cannot make her drift. The steps add up to 0.4 + 0.8 + 0.4 = 1.6 s, the length of the flips.
    Main_Char3->runAction(RepeatForever::create(Sequence::create(
        {Spawn::create({MoveBy::create(0.4f, {-30, 0}), RotateTo::create(0.4f, -10)}),
         DelayTime::create(0.8f),
         Spawn::create({MoveTo::create(0.4f, DesignPos(146.42f, 119.73f + ground)),
                        RotateTo::create(0.4f, 0)}),
         DelayTime::create(d3)})));

    Main_Title = Place("Main_title.png", "Main_Title", 375.63f, 747.58f + iphone5_Pos, feet, 0);
    // The title starts at nothing and grows in with the first round of its loop.
    Main_Title->setScale(0);
    PlayEffect("title.mp3");
    // The wait is 0.1 or 1.1 s and the rest 1 to 3 s; both are drawn once and then repeat in every
    // round.
    float titleWait = static_cast<float>(Random32() & 1) + 0.1f;
    float titleRest = static_cast<float>(Random32() % 3 + 1);
    // This must stay the title's only lasting action: touchesBegan takes a count of exactly one to
    // mean that no tap wobble is running.
    Main_Title->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(titleWait),
                          Spawn::create({JumpBy::create(1.3f, {0, 0}, 20, 2),
                                         ScaleTo::create(1.3f, MeanScale() * 0.8f)}),
                          ScaleTo::create(0.4f, MeanScale()), DelayTime::create(titleRest)})));

    More_Btn = Place("More_Button.png", "More_Btn", 800, 1000, feet, 0);
    More_Btn->runAction(
        Sequence::create({DelayTime::create(0.2f),
                          MoveTo::create(0.3f, DesignPos(700.46f, 896.27f + iphone5_Pos))}));
    // The wait is 0.8 or 1.8 s, longer than the 0.5 s the button needs to slide into place, so it
    // swings only after arriving.
    float moreWait = static_cast<float>(Random32() & 1) + 0.8f;
    float moreRest = static_cast<float>(Random32() % 3 + 3);
    More_Btn->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(moreWait),
         Spawn::create({RotateTo::create(0.8f, -60), ScaleTo::create(0.8f, MeanScale() * 0.8f)}),
         RotateTo::create(0.3f, 0), ScaleTo::create(0.4f, POSX(), POSY()),
         DelayTime::create(moreRest)})));
    // A host without a store has no page to show: a button that does nothing looks broken.
    More_Btn->setVisible(mHelper::HasMoreApps());

    Album_Btn = Place("Main_Album.png", "Album_Btn", kAlbumButtonX, kAlbumButtonY, centre, 0);
    // 8 degrees in 0.15 s and 16 degrees in 0.3 s keep the wiggle at one speed; a round takes 3.1
    // s.
    Album_Btn->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(2.5f), RotateTo::create(0.15f, -8),
                          RotateTo::create(0.3f, 8), RotateTo::create(0.15f, 0)})));

    // Needs the three girls to exist, since the faces become their children, and makes its random
    // draw after all those above.
    BuildGirlFaces();

    if (isIphone5) {
        Main_Anim->setPosition(413.01f, -10 + ground);
        FitToShape(this, Main_Bg);
    }
    return true;
}

void MainScreen::GoToLevel() { Director::instance().replaceScene(Level_Screen::scene()); }

void MainScreen::GoToMore() { mHelper::MoreApps(); }

void MainScreen::GoToAlbum() { Director::instance().replaceScene(Album_Screen::scene()); }

void MainScreen::touchesBegan(const TouchSet& touches) {
    Touch_Point = TouchInLayer(*this, touches);
    // While the 1.7 s wobble below runs the title has two actions, so another tap on it is not
    // taken here and goes on to the tests below.
    if (Main_Title->boundingBox().containsPoint(Touch_Point) &&
        Main_Title->numberOfRunningActions() == 1) {
        PlayEffect("title.mp3");
        Main_Title->runAction(Sequence::create(
            {RotateTo::create(0.3f, -10), RotateTo::create(0.3f, 0), RotateTo::create(0.3f, 10),
             RotateTo::create(0.3f, 0), DelayTime::create(0.5f)}));
        return;
    }
    if (Main_Char1->boundingBox().containsPoint(Touch_Point) ||
        Main_Char2->boundingBox().containsPoint(Touch_Point) ||
        Main_Char3->boundingBox().containsPoint(Touch_Point)) {
        PlayEffect("tap.mp3");
        PlayEffect("object_tap_sparkle.mp3");
        // Reads Touch_Point to find which girl was hit, then chooses and saves her, so this is
        // done before the scene changes.
        Giggle();
        TapSparkle(*this, Touch_Point);
        // Her endless loops have to stop first, or they would go on changing the flip and tilt set
        // here. She responds whichever of the three was tapped.
        Main_Char1->stopAllActions();
        Main_Char1->setScaleX(-POSX());
        Main_Char1->setRotation(0);
        Main_Char1->runAction(RotateTo::create(0.2f, 10));
        Main_Char3->runAction(RotateTo::create(0.2f, -10));
        // Lasts as long as the 0.8 s giggle that Giggle shows.
        scheduleOnce(&MainScreen::GoToLevel, 0.8f);
        return;
    }
    // A hidden button still has a bounding box, so without the visibility test a tap there would
    // open the store page.
    if (More_Btn->isVisible() && More_Btn->boundingBox().containsPoint(Touch_Point)) {
        PlayEffect("tap.mp3");
        More_Btn->runAction(Sequence::create({ScaleTo::create(0.2f, POSX() * 1.1f, POSY() * 1.2f),
                                              ScaleTo::create(0.2f, POSX(), POSY())}));
        // 0.4 s is the length of the two 0.2 s scale steps, so the page opens when the press
        // animation ends.
        scheduleOnce(&MainScreen::GoToMore, 0.4f);
        return;
    }
    // Away from everything above: a touch any of them takes never reaches it.
    if (InTouchArea(*Album_Btn, {Album_Btn, Main_Char1, Main_Char2, Main_Char3, Main_Title},
                    Touch_Point) &&
        !isScheduled(static_cast<Callback>(&MainScreen::GoToLevel))) {
        // Not reached while GoToLevel is pending: the album's 0.3 s delay could otherwise run out
        // before the level's 0.8 s and take the child to the wrong screen.
        PlayEffect("tap.mp3");
        Album_Btn->runAction(
            Sequence::create({ScaleTo::create(0.15f, POSX() * 1.15f, POSY() * 1.15f),
                              ScaleTo::create(0.15f, POSX(), POSY())}));
        scheduleOnce(&MainScreen::GoToAlbum, 0.3f);
    }
}

// Moving or lifting a finger only updates the stored point; every choice is made on touch down.
void MainScreen::touchesMoved(const TouchSet& touches) {
    Touch_Point = TouchInLayer(*this, touches);
}
void MainScreen::touchesEnded(const TouchSet& touches) {
    Touch_Point = TouchInLayer(*this, touches);
}

void MainScreen::keyBackClicked() {
    // Stopping the effects comes first, or it would also cut off the tap sound played next.
    Director::instance().audio().stopAllEffects();
    PlayEffect("tap.mp3");
    // Without a shared host application the key only makes its sound.
    if (auto* app = platform::HostApplication::shared()) app->ExitPopUp();
}
