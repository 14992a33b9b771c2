// The tools that work on single spots: plucker, pimple needle, eye pads and cucumber slices.
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "game/Globals.h"
#include "game/ScreenKit.h"
#include "game/spa/Spa_View.h"

using namespace engine;

namespace {

// Handles one move event for a held plucker, needle, eye pad or cucumber slice; touchesMoved
// refreshes Panel_Point and Touch_Point, then picks the handler by Tool_Id. The visible tool
// follows Panel_Point in panel space, while Spa_Eraser follows the finger in layer space and does
// the hit test. Tag 1 marks a target or tool as used up, so later events pass it over. Pads and
// slices that reach an eye clear Tool_Id, which ends the hold before the finger lifts.
struct EyeSpot {
    float x, y;
};
// Cucumber slices: where each lies on the left and on the right eye (lower-left corners of
// 30 x 30 test rectangles, and the slice's own place).
constexpr EyeSpot kCukeSpots[2][2] = {{{274.8f, 574.46f}, {492.33f, 577.49f}},
                                      {{274.8f, 574.46f}, {491.9f, 567.98f}}};

}  // namespace

void Spa_View::Plucker() {
    Move_Plucker->setPosition(Panel_Point);
    Spa_Eraser->setPosition(Touch_Point.x - 65 * POSX(), Touch_Point.y + 35 * POSY());
    Rect tip = Spa_Eraser->boundingBox();
    for (Sprite* hair : Brow_Hair) {
        if (hair->tag() == 1 || !tip.containsPoint(hair->position())) continue;
        PlayEffect("plucker.mp3");
        Wince();
        Move_Plucker->runAction(
            Animate::create({"Spa_Moveplucker_close.png", "Spa_Moveplucker_open.png"}, 0.2f));
        hair->setTag(1);
        hair->setZOrder(10);
        hair->runAction(MoveTo::create(1, {hair->position().x, -200}));
        ++Pluck_Count;
    }
    if (Pluck_Count == 10) {
        Pluck_Count = 0;
        SpaReward(DesignPos(365, 615), "test4.mp3");
    }
}

void Spa_View::Needle() {
    Move_Needle->setPosition(Panel_Point);
    Spa_Eraser->setPosition(Touch_Point.x - 95 * POSX(), Touch_Point.y);
    Rect tip = Spa_Eraser->boundingBox();
    for (Sprite* pimple : Spa_Pimple) {
        if (pimple->tag() == 1 || !tip.containsPoint(pimple->position())) continue;
        PlayEffect("p4_pimle.mp3");
        Wince();
        pimple->setTag(1);
        pimple->setVisible(false);
        if (++Pimple_Count == 10) {
            Pimple_Count = 0;
            SpaReward(DesignPos(365, 615));
        }
    }
}

void Spa_View::EyePad(int k) {
    Sprite* pad = k == 1 ? Tool_EyePad1 : Tool_EyePad2;
    Sprite* dust = k == 1 ? Spa_EyeDust1 : Spa_EyeDust2;
    Spa_Eraser->setPosition(Touch_Point);
    pad->setPosition(Panel_Point);
    if (!EraserOver(dust) || pad->tag() == 1) return;

    // With no tool held, further moves do nothing and the lift's Release returns early, leaving
    // the pad on the eye.
    Tool_Id = 0;
    // Once the dust is hidden, a pad still lands but brings no voice or sparkle.
    if (dust->isVisible()) {
        playVoice();
        dust->runAction(Sequence::create({FadeTo::create(0.2f, 0), Hide::create()}));
        PlayEffect("object_tap_sparkle.mp3");
        TapSparkle(*this, dust->position(), "complete_star_running_particle.plist");
    }
    pad->setTag(1);
    pad->setZOrder(1);
    // The panel sits lower on a tall screen; the pad must still land on the eye.
    float eyeY =
        isIphone5 ? CurrentShape().followEdge(529.94f, k == 1 ? 669.94f : 668.94f) : 529.94f;
    pad->setPosition(DesignPos(k == 1 ? 276.21f : 489.85f, eyeY));
    // The slide reads the pad's x while the sequence is built, so the pad must already be placed.
    // It rests 3 seconds, slides for 0.5, then the callback runs.
    pad->runAction(
        Sequence::create({DelayTime::create(3), MoveTo::create(0.5f, {pad->position().x, -100}),
                          k == 1 ? CallFunc::create(this, &Spa_View::SetEyeDust1)
                                 : CallFunc::create(this, &Spa_View::SetEyeDust2)}));
    PlayEffect("cucumber.mp3");
}

void Spa_View::LayCuke(int k, int eye, Vec2 point) {
    PlayEffect("cucumber.mp3");
    Tool_Id = 0;
    (k == 1 ? Cuke1_Eye : Cuke2_Eye) = eye;
    (k == 1 ? Tool_Cuke1 : Tool_Cuke2)->setTag(1);
    Vec2 placed = DesignPos(point.x, point.y);
    // The slice lies in the panel, which sits lower on a tall screen: it lands where the
    // phone lays it (with the edge offset there, 150, in a panel 140 lower), on the eye.
    placed.y += isIphone5 ? 10 - Panel_Layer->position().y : iphone5_Pos;
    (k == 1 ? Move_Cuke1 : Move_Cuke2)->setPosition(placed);
    SpaReward(PanelToLayer(placed));
}

// One eye holds one slice, and a slice lies on one eye.
void Spa_View::Cuke(int k) {
    Sprite* moving = k == 1 ? Move_Cuke1 : Move_Cuke2;
    // 0 means the other slice lies on no eye.
    int other = k == 1 ? Cuke2_Eye : Cuke1_Eye;
    moving->setPosition(Panel_Point);
    Spa_Eraser->setPosition(Touch_Point);
    const EyeSpot& left = kCukeSpots[k - 1][0];
    const EyeSpot& right = kCukeSpots[k - 1][1];
    // With slice 1 on the left eye, k = 2 gives other = 1: the left is refused and only the right
    // can take it.
    if (EraserOverRect({left.x, left.y}) && other != 1)
        LayCuke(k, 1, {left.x, left.y});
    else if (EraserOverRect({right.x, right.y}) && other != 2)
        LayCuke(k, 2, {right.x, right.y});
}
