// Picking a tool up from the panel and putting it back when the finger lifts.
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "game/Globals.h"
#include "game/ScreenKit.h"
#include "game/spa/Spa_View.h"

using namespace engine;

namespace {

bool Idle(const Sprite* s) { return s->numberOfRunningActions() == 0; }

// The moving sprite pops in a little larger than its size, or grows to it.
void Pop(Sprite* s, float peak = 1.2f) {
    float mean = MeanScale();
    s->runAction(
        Sequence::create({ScaleTo::create(0.2f, mean * peak), ScaleTo::create(0.2f, mean)}));
}
void Grow(Sprite* s) { Pop(s, 1.0f); }

// The panel sprite vanishes: at once or over `duration`, then holds for `hold`.
void Vanish(Sprite* s, float duration, float hold) {
    s->runAction(Sequence::create({ScaleTo::create(duration, 0), DelayTime::create(hold)}));
}
void VanishTwice(Sprite* s) {
    s->runAction(Sequence::create({ScaleTo::create(0, 0), ScaleTo::create(0.2f, 0)}));
}

// `home` in the moving sprite's own parent's space.
void SendBack(Sprite* moving, Vec2 home) {
    moving->stopAllActions();
    moving->runAction(Sequence::create({MoveTo::create(0.1f, home), ScaleTo::create(0.1f, 0)}));
}
void Restore(Sprite* panel) {
    panel->stopAllActions();
    panel->runAction(
        Sequence::create({DelayTime::create(0.1f), ScaleTo::create(0.1f, POSX(), POSY())}));
}

void StopEffect(unsigned id) {
    if (id) Director::instance().audio().stopEffect(id);
}

// The washing tools, in the order they are hit-tested; each one's Tool_Id is its place + 1.
struct WashTool {
    Sprite* Spa_View::*panel;
    Sprite* Spa_View::*moving;
    bool waitsUntilIdle;  // refused while its panel sprite still scales back
    float vanish;
    int z;
};
constexpr WashTool kWashTools[] = {
    {&Spa_View::Tool_Soap, &Spa_View::Move_Soap, true, 0, 25},
    {&Spa_View::Tool_Shower, &Spa_View::Move_Shower, false, 0.2f, 50},
    {&Spa_View::Tool_Towel, &Spa_View::Move_Towel, true, 0.1f, 50}};
constexpr int kShower = 2;

}  // namespace

// The panel sits lower than its children's coordinates say (on a tall screen); tools that
// fly over the whole layer take their panel spots through this.
Vec2 Spa_View::PanelToLayer(Vec2 panelPoint) const {
    return convertToNodeSpace(Panel_Layer->convertToWorldSpace(panelPoint));
}

void Spa_View::UpdatePoints(const Touch& touch) {
    Vec2 gl = Director::instance().convertToGL(touch.locationInView());
    Panel_Point = Panel_Layer->convertToNodeSpace(gl);
    Touch_Point = convertToNodeSpace(gl);
}

void Spa_View::touchesBegan(const TouchSet& touches) {
    // While one finger holds a tool, the others play no part.
    if (Tool_Id != 0) return;
    // No finger holds one now: one that laid its tool on the face is not followed any more.
    Finger.reset();
    Touch* touch = Finger.begin(touches);
    if (!touch) return;
    UpdatePoints(*touch);
    // A page turn makes the screen deaf until the new page is in, so the lift of a tool
    // taken with the same touch would never come.
    if (PageButtons() || !PickUp()) Finger.reset();
}

void Spa_View::touchesEnded(const TouchSet& touches) {
    if (!Finger.end(touches)) return;
    // Only the pad's own release says where it was let go; any other lift would repeat it.
    if (Tool_Id == 13)
        debugLog("eye pad 2 at %.2f, %.2f", Tool_EyePad2->position().x, Tool_EyePad2->position().y);
    Release();
}

// A finger the system takes away ends its stroke as a lift would.
void Spa_View::touchesCancelled(const TouchSet& touches) { touchesEnded(touches); }

std::vector<const Node*> Spa_View::PanelControls() const {
    return {Btn_Next,    Btn_Prev,      Tool_Soap,    Tool_Shower,   Tool_Towel,  Tool_MaskBox1,
            Tool_Brush1, Tool_MaskBox2, Tool_Brush2,  Tool_MaskBox3, Tool_Brush3, Tool_Plucker,
            Tool_Needle, Tool_EyePad1,  Tool_EyePad2, Tool_Cuke1,    Tool_Cuke2,  Tool_Steamer};
}

bool Spa_View::PickUp() {
    const Vec2 p = Panel_Point;
    const std::vector<const Node*> controls = PanelControls();
    auto Inside = [&](const Sprite* s, Vec2 at) { return InTouchArea(*s, controls, at); };
    float mean = MeanScale();
    auto WashToolUnder = [&](Vec2 at) {
        for (int n = 1; n <= 3; ++n) {
            Sprite* panel = this->*kWashTools[n - 1].panel;
            if (Inside(panel, at) && (!kWashTools[n - 1].waitsUntilIdle || Idle(panel))) return n;
        }
        return 0;
    };
    // A brush is taken from its box too; its own sprite still scaling back refuses it.
    Sprite* boxes[3] = {Tool_MaskBox1, Tool_MaskBox2, Tool_MaskBox3};
    Sprite* brushes[3] = {Tool_Brush1, Tool_Brush2, Tool_Brush3};
    auto MaskBrushUnder = [&](Vec2 at) {
        for (int n = 1; n <= 3; ++n) {
            Sprite* brush = brushes[n - 1];
            if ((Inside(brush, at) || Inside(boxes[n - 1], at)) && Idle(brush)) return n;
        }
        return 0;
    };
    // Pads and slices lying on the face (tag 1) stay there.
    auto EyePadUnder = [&](Vec2 at) {
        if (Inside(Tool_EyePad2, at) && Tool_EyePad2->tag() != 1) return 2;
        if (Inside(Tool_EyePad1, at) && Tool_EyePad1->tag() != 1) return 1;
        return 0;
    };
    auto CukeUnder = [&](Vec2 at) {
        if (Inside(Tool_Cuke1, at) && Tool_Cuke1->tag() != 1) return 1;
        if (Inside(Tool_Cuke2, at) && Tool_Cuke2->tag() != 1) return 2;
        return 0;
    };
    if (int n = WashToolUnder(p)) {
        const WashTool& tool = kWashTools[n - 1];
        Sprite* moving = this->*tool.moving;
        moving->setPosition(PanelToLayer((this->*tool.panel)->position()));
        StopeEyeBlink();
        Cover_Count = 0;
        PlayEffect("tap.mp3");
        Pop(moving);
        Vanish(this->*tool.panel, tool.vanish, 0.2f);
        if (n == kShower) {
            Vec2 at = Move_Shower->position();
            Shower_Fx->setPosition(at.x - 20 * POSX(), at.y + 20 * POSY());
            Shower_Fx->setVisible(true);
        }
        Tool_Id = n;
        moving->setZOrder(tool.z);
    } else if (int n = MaskBrushUnder(p)) {
        StopeEyeBlink();
        Director::instance().audio().stopAllEffects();
        SetImage(*Move_Brush, "Spa_MoveBrush" + std::to_string(n) + ".png");
        Move_Brush->setPosition(PanelToLayer(brushes[n - 1]->position()));
        Pop(Move_Brush);
        boxes[n - 1]->runAction(
            Sequence::create({ScaleTo::create(0.2f, mean), ScaleTo::create(0.2f, mean)}));
        VanishTwice(brushes[n - 1]);
        PlayEffect("tap.mp3");
        if (n == 2 && Voice_Mask != 1) {
            Voice_Mask = 1;
            Director::instance().audio().stopAllEffects();
            PlayEffect("25_a facial mask is my favourite.mp3");
        }
        Tool_Id = 3 + n;
        Move_Brush->setZOrder(20);
    } else if (int k = EyePadUnder(p)) {
        Sprite* pad = k == 1 ? Tool_EyePad1 : Tool_EyePad2;
        PlayEffect("tap.mp3");
        Pop(pad, 0.8f);
        Tool_Id = 11 + k;
        pad->setZOrder(20);
    } else if (Inside(Tool_Plucker, p)) {
        StopeEyeBlink();
        if (Voice_Brow != 2) {
            Director::instance().audio().stopAllEffects();
            PlayEffect("26_time to get my eyebrows trimmed now.mp3");
            Voice_Brow = 2;
        }
        Grow(Move_Plucker);
        VanishTwice(Tool_Plucker);
        PlayEffect("tap.mp3");
        Spa_Eraser->setScale(mean * 0.3f);
        Tool_Id = 7;
        Move_Plucker->setZOrder(20);
    } else if (Inside(Tool_Needle, p)) {
        StopeEyeBlink();
        Grow(Move_Needle);
        VanishTwice(Tool_Needle);
        if (Voice_Pimple != 1) {
            Director::instance().audio().stopAllEffects();
            PlayEffect("23_the pimples are gone.mp3");
            Voice_Pimple = 1;
        }
        PlayEffect("tap.mp3");
        Tool_Id = 8;
        Spa_Eraser->setScale(mean * 0.3f);
        Move_Needle->setZOrder(20);
    } else if (int k = CukeUnder(p)) {
        StopeEyeBlink();
        if (k == 2) debugLog("A.......2");
        Sprite* moving = k == 1 ? Move_Cuke1 : Move_Cuke2;
        Grow(moving);
        VanishTwice(k == 1 ? Tool_Cuke1 : Tool_Cuke2);
        PlayEffect("tap.mp3");
        Tool_Id = 8 + k;
        moving->setZOrder(51);
    } else if (Inside(Tool_Steamer, p)) {
        Move_Steamer->setPosition(PanelToLayer(Tool_Steamer->position()));
        StopeEyeBlink();
        Grow(Move_Steamer);
        VanishTwice(Tool_Steamer);
        PlayEffect("tap.mp3");
        Spa_Eraser->setScale(mean);
        Tool_Id = 11;
        Steam_Fx->setPosition(Touch_Point.x, Touch_Point.y + 50 * POSY());
        Steam_Fx->setVisible(true);
        Tool_Steamer->setZOrder(19);
        Steam_Fx->setZOrder(20);
    } else {
        return false;
    }
    return true;
}

void Spa_View::Release() {
    FeelTool(false, Expression::None, nullptr);
    switch (Tool_Id) {
        case 1:
            StopEffect(Loop_Id);
            ClearCoverage();
            Loop_On = 0;
            ParkEraser();
            Soap_Foam->setTag(0);
            Tool_Id = 0;
            Tool_Soap->setZOrder(10);
            Move_Soap->stopAllActions();
            Move_Soap->runAction(
                Sequence::create({MoveTo::create(0.1f, PanelToLayer(DesignPos(183.46f, 182.14f))),
                                  ScaleTo::create(0.1f, 0)}));
            Tool_Soap->stopAllActions();
            Tool_Soap->runAction(
                Sequence::create({MoveTo::create(0.1f, DesignPos(183.46f, 182.14f)),
                                  ScaleTo::create(0.1f, POSX(), POSY())}));
            break;
        case 2:
            StopEffect(Loop_Id);
            ClearCoverage();
            ParkEraser();
            Loop_On = 0;
            Tool_Id = 0;
            Shower_Fx->setPosition(102100, 1542);
            SendBack(Move_Shower, PanelToLayer(Tool_Shower->position()));
            Restore(Tool_Shower);
            break;
        case 3:
            ParkEraser();
            StopEffect(Loop_Id);
            Tool_Id = 0;
            Loop_On = 0;
            SendBack(Move_Towel, PanelToLayer(Tool_Towel->position()));
            Restore(Tool_Towel);
            break;
        case 4:
        case 5:
        case 6: {
            int n = Tool_Id - 3;
            Sprite* brush = n == 1 ? Tool_Brush1 : n == 2 ? Tool_Brush2 : Tool_Brush3;
            Sprite* mask = n == 1 ? Face_Mask1 : n == 2 ? Face_Mask2 : Face_Mask3;
            StopEffect(Loop_Id);
            ClearCoverage();
            Tool_Id = 0;
            ParkEraser();
            Loop_On = 0;
            SendBack(Move_Brush, PanelToLayer(brush->position()));
            mask->setTag(0);
            Restore(brush);
            break;
        }
        case 12:
        case 13: {
            Sprite* pad = Tool_Id == 12 ? Tool_EyePad1 : Tool_EyePad2;
            if (pad->tag() == 1) break;
            Tool_Id = 0;
            pad->setPosition(PadHome(pad));
            break;
        }
        case 7:
        case 8:
        case 9:
        case 10: {
            Sprite* moving[4] = {Move_Plucker, Move_Needle, Move_Cuke1, Move_Cuke2};
            Sprite* panel[4] = {Tool_Plucker, Tool_Needle, Tool_Cuke1, Tool_Cuke2};
            int i = Tool_Id - 7;
            ParkEraser();
            StopEffect(Loop_Id);
            Tool_Id = 0;
            SendBack(moving[i], panel[i]->position());  // both on the panel
            Restore(panel[i]);
            break;
        }
        case 11:
            ParkEraser();
            StopEffect(Loop_On);
            Loop_On = 0;
            Tool_Id = 0;
            Steam_Fx->setVisible(false);
            SendBack(Move_Steamer, PanelToLayer(Tool_Steamer->position()));
            Restore(Tool_Steamer);
            break;
        default:
            return;
    }
    EyeBlink();
}

void Spa_View::LetGo() {
    if (Tool_Id != 0) Release();
    Finger.reset();
}

// Loops belong to a tool at work; none may outlive the screen.
void Spa_View::StopToolSounds() {
    if (Tool_Id == 11) {
        StopEffect(Loop_On);
    } else if (Loop_On) {
        StopEffect(Loop_Id);
    }
    Loop_On = 0;
}

void Spa_View::onExit() {
    StopToolSounds();
    Layer::onExit();
}
