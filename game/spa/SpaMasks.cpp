// The three face masks painted on with their brushes, and the steamer.
#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "game/Globals.h"
#include "game/ScreenKit.h"
#include "game/spa/Spa_View.h"

using namespace engine;

namespace {

// Lower-left corners of the two 30 x 30 eye zones the steam lifts slices from.
constexpr float kLeftEyeZone[2] = {274.8f, 574.46f};
constexpr float kRightEyeZone[2] = {491.9f, 567.98f};

}  // namespace

void Spa_View::MaskBrush(int n, const Touch& touch) {
    Sprite* mask = n == 1 ? Face_Mask1 : n == 2 ? Face_Mask2 : Face_Mask3;
    if (mask->tag() != 1) {
        mask->setTag(1);
        Photo_Init();
    }
    float lift = 50 * POSY();
    OverlayStroke(
        touch,
        [&](Vec2 p) {
            Move_Brush->setPosition(p);
            Spa_Eraser->setPosition(p.x, p.y + lift);
            Cover_Tracker->setPosition(p.x, p.y + lift);
        },
        mask);
    CoverSingleMark();
    if (EraserOver(Soap_Foam))
        StartLoop("applying_mask.mp3");
    else
        StopLoop();
    if (CompletionTest()) {
        // The second mask is a treat of its own: it earns praise but clears no dirt.
        if (n == 1) Mask1_Done = true;
        if (n == 3) Mask3_Done = true;
        SpaReward(DesignPos(365, 615));
    }
}

bool Spa_View::EraserOverRect(Vec2 corner) const {
    Rect zone(corner.x * POSX(), corner.y * POSY(), 30 * POSX(), 30 * POSY());
    return Spa_Eraser->boundingBox().intersects(zone);
}

void Spa_View::Steamer() {
    Spa_Eraser->setPosition(Touch_Point.x, Touch_Point.y + 20 * POSY());
    Steam_Fx->setPosition(PanelToLayer({Panel_Point.x, Panel_Point.y + 60 * POSY()}));
    Move_Steamer->setPosition(PanelToLayer(Panel_Point));

    // The first mask's area stands for the face, shown or not.
    if (EraserOver(Face_Mask1) && Water_Drop[0]->opacity() <= 244) {
        if (Loop_On == 0) Loop_On = PlayEffect("p3_steam face.mp3", true);
        RaiseDrops();
        if (Water_Drop[0]->opacity() >= 240)
            for (Sprite* drop : Water_Drop) drop->setOpacity(255);
    } else {
        if (Loop_On) Director::instance().audio().stopEffect(Loop_On);
        Loop_On = 0;
    }
    FeelTool(EraserOver(Face_Mask1), Expression::Squeeze, nullptr);

    if (EraserOverRect({kRightEyeZone[0], kRightEyeZone[1]}) ||
        EraserOverRect({kLeftEyeZone[0], kLeftEyeZone[1]}))
        LiftCukes();

    if (Cuke1_Eye == 0 && Cuke2_Eye == 0 && Water_Drop[0]->opacity() == 255) {
        SpaReward(DesignPos(365, 615));
        Water_Drop[0]->setOpacity(254);  // so the next event does not praise again
    }
}

// Steam on either eye lifts every slice from both.
void Spa_View::LiftCukes() {
    if (Cuke1_Eye == 1) LiftCuke(1);
    if (Cuke2_Eye == 1) LiftCuke(2);
    if (Cuke1_Eye == 2) LiftCuke(1);
    if (Cuke2_Eye == 2) LiftCuke(2);
}

void Spa_View::LiftCuke(int k) {
    (k == 1 ? Cuke1_Eye : Cuke2_Eye) = 0;
    Sprite* panel = k == 1 ? Tool_Cuke1 : Tool_Cuke2;
    Sprite* moving = k == 1 ? Move_Cuke1 : Move_Cuke2;
    panel->setTag(2);
    panel->setZOrder(10);
    moving->runAction(Sequence::create({MoveTo::create(0.7f, {moving->position().x, -200}),
                                        DelayTime::create(0.3f), ScaleTo::create(0, 0)}));
    panel->runAction(
        Sequence::create({DelayTime::create(1), ScaleTo::create(0.2f, POSX(), POSY())}));
    PlayEffect("cucumber.mp3");
}
