// Touches on the makeup screen: picking up an armed tool, painting it on by reveal, putting it
// back, and every other touch end as a tap on the panel.
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "game/Globals.h"
#include "game/KeptLook.h"
#include "game/LookLayers.h"
#include "game/ScreenKit.h"
#include "game/face/GirlFace.h"
#include "game/makeup/Mackup_view.h"
#include "game/makeup/MakeupCatalog.h"

using namespace engine;

const MakeupTool* Mackup_view::ToolInHand() const { return FindTool(Tool_No); }

Vec2 Mackup_view::PanelToLayer(Vec2 panelPoint) const {
    return convertToNodeSpace(Panel_Layer->convertToWorldSpace(panelPoint));
}

void Mackup_view::TakeTouchPoints(const Touch& touch) {
    Vec2 window = touch.location();
    Panel_Point = Panel_Layer->convertToNodeSpace(window);
    Touch_Point = convertToNodeSpace(window);
}

void Mackup_view::touchesBegan(const TouchSet& touches) {
    Touch* touch = Finger.begin(touches);
    if (!touch) return;
    TakeTouchPoints(*touch);
    PickUpTool();
}

void Mackup_view::PickUpTool() {
    for (int n = 1; n <= 3; ++n) {
        const MakeupTool& tool = *FindTool(n);
        Sprite* button = this->*tool.button;
        if (!InTouchArea(*button, PanelControls(), Panel_Point) || button->tag() != 1) continue;
        PlayEffect("tap.mp3");
        Erase_Brush->setScale(MeanScale() * tool.eraserScale);
        button->stopAllActions();
        button->setScaleY(0);
        Sprite* moving = this->*tool.moving;
        moving->stopAllActions();  // a return flight still under way
        moving->setPosition(Touch_Point);
        moving->setScaleY(POSY());
        Tool_No = n;
        // The eye shadow brush works on her eyes: she keeps them open for it.
        if (Girl_Face) Girl_Face->keepEyesOpen(tool.target == &Mackup_view::Char_EyeShadow);
        return;
    }
}

void Mackup_view::touchesMoved(const TouchSet& touches) {
    if (touches.empty()) return;
    Touch* touch = Finger.find(touches);
    isScrollViewTouch = StripMayFollow(*this, Item_Scroll, touch ? *touch : *touches.front());
    if (!touch) return;
    TakeTouchPoints(*touch);
    Paint(*touch);
    if (Girl_Face && ToolInHand()) Girl_Face->lookAt(Touch_Point);
}

void Mackup_view::Paint(const Touch& touch) {
    const MakeupTool* tool = ToolInHand();
    if (!tool) return;
    // Both ends of the segment in this layer's space: the layer is squeezed, and window
    // points would put the tool and its stamps away from the finger.
    Vec2 current = convertToNodeSpace(touch.location());
    Vec2 previous = convertToNodeSpace(touch.previousLocation());
    Sprite* moving = this->*tool->moving;
    const float offset = tool->stampOffset * POSY();
    Painter.stroke(current, previous, [&](Vec2 p) {
        moving->setPosition(p);
        Erase_Brush->setPosition(p.x, p.y + offset);
    });
    Sprite* target = this->*tool->target;
    if (Erase_Brush->boundingBox().intersects(target->boundingBox()) && target->tag() != 1) {
        target->setTag(1);
        Photo_Inti();
    }
}

void Mackup_view::Photo_Inti() {
    const MakeupTool* tool = ToolInHand();
    if (!tool) return;
    const int item = Select_Tag - tool->base;
    if (item < 1 || item > 99) return;  // no colour of this tool was chosen
    // The face as it was, drawn over what the texture holds; the strokes then uncover the
    // new colour below it.
    Painter.snapshot({Mackup_Char, this->*tool->alsoDrawn[0], this->*tool->alsoDrawn[1]});
    *tool->look = item;
    SaveLookIfChanged();
    Sprite* target = this->*tool->target;
    ShowItem(*target, tool->image, item);
    target->setVisible(true);
}

void Mackup_view::touchesEnded(const TouchSet& touches) {
    Touch* touch = Finger.end(touches);
    if (!touch) return;
    TakeTouchPoints(*touch);
    debugLog("Char_Blusher %f %f", Char_Blusher->position().x, Char_Blusher->position().y);
    if (ToolInHand())
        PutToolBack();
    else
        PanelTap();
}

// The system took the touch away: the stroke ends as at a release, without a tap.
void Mackup_view::touchesCancelled(const TouchSet& touches) {
    if (!Finger.end(touches)) return;
    if (ToolInHand()) PutToolBack();
}

void Mackup_view::PutToolBack() {
    const MakeupTool* tool = ToolInHand();
    if (!tool) return;
    Sprite* target = this->*tool->target;
    const bool painted = target->tag() == 1;
    target->setTag(0);
    Tool_No = 0;
    if (Girl_Face) {
        Girl_Face->lookAhead();
        Girl_Face->keepEyesOpen(false);
    }
    if (painted) SmileAtIt();
    // Home is the button's place on the panel, which sits lower than its own coordinates say.
    Vec2 home = PanelToLayer(DesignPos(tool->home.x, tool->home.y));
    (this->*tool->moving)
        ->runAction(Sequence::create({MoveTo::create(0.2f, home), ScaleTo::create(0, POSX(), 0)}));
    (this->*tool->button)
        ->runAction(
            Sequence::create({DelayTime::create(0.2f), ScaleTo::create(0, POSX(), POSY())}));
}

// A finished step: she smiles and hums.
void Mackup_view::SmileAtIt() {
    if (!Girl_Face) return;
    Girl_Face->show(Expression::Smile, 0.9f);
    Girl_Face->murmur("hum.mp3", false);
}

void Mackup_view::StopListening() {
    // A tool still in a finger would stay in the air while the screen is deaf.
    PutToolBack();
    Finger.reset();
    setTouchEnabled(false);
}
