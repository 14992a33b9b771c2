// The girl's face: blinking, praise voices, the eye pads' return, and the back key.
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "game/Globals.h"
#include "game/ScreenKit.h"
#include "game/face/GirlFace.h"
#include "game/spa/Spa_View.h"

using namespace engine;

void Spa_View::EyeBlink() {
    if (Cuke1_Eye != 0 || Cuke2_Eye != 0) return;  // the slices keep her eyes closed
    SetImage(*Spa_Eyes, "Spa_Eyeopen.png");
    Spa_Eyes->stopAllActions();
    Spa_Eyes->runAction(RepeatForever::create(Sequence::create(
        {Animate::create({"Spa_Eyeclose.png", "Spa_Eyeopen.png"}, 0.2f), DelayTime::create(3)})));
}

void Spa_View::StopeEyeBlink() {
    Spa_Eyes->stopAllActions();
    SetImage(*Spa_Eyes, "Spa_Eyeclose.png");
}

void Spa_View::playVoice() {
    // Every reward comes here: she smiles at each, voice or not.
    if (Girl_Face) Girl_Face->show(Expression::Smile, 1.0f);
    if (Voice_Id != 0) return;
    Voice_Id = PlayPraiseVoice();
    scheduleOnce(&Spa_View::setVoice, 1.05f);
}

void Spa_View::setVoice() { Voice_Id = 0; }

Vec2 Spa_View::PadHome(const Sprite* pad) const {
    return pad == Tool_EyePad1 ? DesignPos(151, 195) : DesignPos(261, 195);
}

// Off the face and back on the panel, where it can be picked up again.
void Spa_View::ReturnPad(Sprite* pad) {
    pad->setTag(0);
    pad->setZOrder(15);
    pad->setPosition(PadHome(pad));
}

void Spa_View::SetEyeDust1() {
    ReturnPad(Tool_EyePad1);
    Tool_EyePad1->runAction(ScaleTo::create(0.1f, MeanScale()));
}

void Spa_View::SetEyeDust2() {
    ReturnPad(Tool_EyePad2);
    Tool_EyePad2->runAction(ScaleTo::create(0.1f, MeanScale()));
}

void Spa_View::keyBackClicked() { LeaveToSelection(*this); }
