// Touches on the dress-up screen: the arrow that slides the panel away, the two pages of
// category buttons and opening a category's strip.
#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "game/Globals.h"
#include "game/ScreenKit.h"
#include "game/dressup/DressUp_View.h"

using namespace engine;

// Turns the release of one followed finger into actions on the sliding panel. The point is
// converted into the space of each parent it may have hit, then tried on the arrow, the two page
// buttons and the nine category buttons. The arrow's tag holds whether the panel is up (0) or down
// (1), and the opacities of Btn_Next and Btn_Prev hold which page is current. A page turn sets
// those opacities, PrevMove reads them to slide the old page out, and a scheduled NextMove brings
// the new page in.
void DressUp_View::touchesBegan(const TouchSet& touches) {
    if (Touch* touch = Finger.begin(touches)) Touch_Point = touch->location();
}

void DressUp_View::touchesMoved(const TouchSet& touches) {
    if (touches.empty()) return;
    Touch* touch = Finger.find(touches);
    if (touch) Touch_Point = convertToNodeSpace(touch->location());
    isScrollViewTouch = StripMayFollow(*this, Item_Scroll, touch ? *touch : *touches.front());
}

void DressUp_View::touchesCancelled(const TouchSet& touches) { Finger.end(touches); }

void DressUp_View::touchesEnded(const TouchSet& touches) {
    Touch* touch = Finger.end(touches);
    if (!touch) return;
    Vec2 window = touch->location();
    // The arrow is a child of Panel_Part and the buttons are children of Panel_Layer, so each is
    // tested in its own parent's space.
    Vec2 inPart = Panel_Part->convertToNodeSpace(window);
    Panel_Point = Panel_Layer->convertToNodeSpace(window);
    Touch_Point = convertToNodeSpace(window);

    std::vector<const Node*> controls = PanelControls();
    if (InTouchArea(*Panel_Arrow, controls, inPart) && Panel_Arrow->numberOfRunningActions() == 0)
        TapArrow();
    // Read after TapArrow, which flips the tag at once: a tap that sends the panel down reaches no
    // button.
    bool shown = Panel_Arrow->tag() == 0;
    if (shown && !TapPageButton(Btn_Next, Btn_Prev) && !TapPageButton(Btn_Prev, Btn_Next)) {
        for (int k = 1; k <= 9; ++k) {
            Sprite* button = Category_Btn[k - 1];
            if (InTouchArea(*button, controls, Panel_Point) &&
                button->numberOfRunningActions() == 0) {
                OpenCategory(k);
                break;
            }
        }
    }
    debugLog("dress-up touch %.1f %.1f, eyes at %.1f %.1f", Touch_Point.x, Touch_Point.y,
             Char_EyeBall->position().x, Char_EyeBall->position().y);
}

// The arrow's bounce lasts 0.4 s and the panel's slide 0.3 s. A tap needs an arrow with no running
// action, so the slide is over by the next tap and the relative move down starts from the resting
// place.
void DressUp_View::TapArrow() {
    PlayEffect("tap.mp3");
    Panel_Arrow->runAction(Sequence::create(
        {ScaleTo::create(0.2f, MeanScale() * 0.7f), ScaleTo::create(0.2f, POSX(), POSY())}));
    if (Panel_Arrow->tag() == 1) {
        Panel_Arrow->runAction(RotateTo::create(0.2f, 0));
        Panel_Arrow->setTag(0);
        // Back to where the screen placed it, near the bottom edge.
        Panel_Layer->runAction(MoveTo::create(0.3f, {0, CurrentShape().followEdge(0, -150)}));
    } else {
        Panel_Arrow->runAction(RotateTo::create(0.2f, 180));
        Panel_Arrow->setTag(1);
        Panel_Layer->runAction(MoveBy::create(0.3f, {0, -150}));
    }
}

namespace {
constexpr int kSlideTag = 1;
}

void DressUp_View::Slide(Sprite* button, Action* slide) {
    // The tag goes on the whole sequence, so PageAtRest finds a slide during its delay as well as
    // during its move.
    slide->setTag(kSlideTag);
    button->runAction(slide);
}

// The buttons of a page still coming in or going out: the page is changing. A tapped
// category's bounce is no page change.
bool DressUp_View::PageAtRest() const {
    return std::none_of(Category_Btn.begin(), Category_Btn.end(),
                        [](const Sprite* b) { return b->actionByTag(kSlideTag) != nullptr; });
}

std::vector<const Node*> DressUp_View::PanelControls() const {
    std::vector<const Node*> controls{Panel_Arrow, Btn_Next, Btn_Prev};
    controls.insert(controls.end(), Category_Btn.begin(), Category_Btn.end());
    return controls;
}

// Next or Prev: it turns the page, and the other one becomes the way back. A page change
// under way finishes first, so the two pages never come in together.
bool DressUp_View::TapPageButton(Sprite* button, Sprite* other) {
    if (!InTouchArea(*button, PanelControls(), Panel_Point) || button->opacity() <= 150 ||
        button->numberOfRunningActions() != 0 || !PageAtRest())
        return false;
    Scroll_Bg->setVisible(false);
    ParkAllStrips();
    button->runAction(Sequence::create(
        {ScaleTo::create(0.2f, MeanScale() * 0.7f), ScaleTo::create(0.2f, MeanScale() * 0.9f)}));
    PlayEffect("tap.mp3");
    // PrevMove takes its direction from these opacities, so they must be set before it is called.
    button->setOpacity(150);
    other->setOpacity(255);
    PrevMove();
    return true;
}

void DressUp_View::OpenCategory(int k) {
    PlayEffect("tap.mp3");
    Category_Btn[k - 1]->runAction(Sequence::create(
        {ScaleTo::create(0.2f, MeanScale() * 0.7f), ScaleTo::create(0.2f, MeanScale() * 0.9f)}));
    Scroll_Bg->setVisible(true);
    // Parking comes first because it covers the chosen strip too; done last, it would put that
    // strip away again.
    ParkAllStrips();
    Item_Scroll[k - 1]->setPosition(DesignPos(665, 565));
    Item_Scroll[k - 1]->setTouchEnabled(true);
}

void DressUp_View::ParkAllStrips() { ParkStrips(Item_Scroll, {1200, 620}, false); }

// Slides out the page that starts at Page_First, leftwards when going forward and rightwards when
// going back. For example, button 5 rests at 630 and moves by -(230 + 600), which leaves it at
// -200 in design units.
void DressUp_View::PrevMove() {
    const bool forward = Btn_Prev->opacity() == 255;
    const int count = forward ? 5 : 4;
    float d = 0;
    for (int i = 0; i < count; ++i, d += 0.05f) {
        Sprite* button = Category_Btn[Page_First - 1 + i];
        float shift = forward ? -(230 + 150.0f * i) : 800 + 500.0f * i;
        Vec2 to(button->position().x + shift * POSX(), button->position().y);
        Slide(button, Sequence::create({DelayTime::create(d), MoveTo::create(0.2f, to)}));
    }
    Page_First = forward ? 6 : 1;
    // d is now 0.25 going forward and 0.2 going back, so NextMove starts after 0.25 s or 0.1 s,
    // while the last button is still leaving until 0.4 s or 0.35 s. The slides overlap, so
    // PageAtRest stays false through the whole change.
    scheduleOnce(&DressUp_View::NextMove, forward ? d : d - 0.1f);
}

// Each button runs a little past its resting place and settles back. The second page rests at 170,
// 305, 440 and 575; the first at 150 to 630 in steps of 120, the same places BuildPanel gives it.
void DressUp_View::NextMove() {
    const bool firstPage = Btn_Next->opacity() == 255;
    const int count = firstPage ? 5 : 4;
    const float start = firstPage ? 150 : 170, step = firstPage ? 120 : 135,
                overshoot = firstPage ? 20 : 30;
    float d = 0;
    for (int i = 0; i < count; ++i, d += 0.05f) {
        Sprite* button = Category_Btn[Page_First - 1 + i];
        float rest = start + step * i, y = button->position().y;
        Slide(button, Sequence::create({DelayTime::create(d),
                                        MoveTo::create(0.6f, {(rest + overshoot) * POSX(), y}),
                                        MoveTo::create(0.2f, {rest * POSX(), y})}));
        debugLog("button %d", Page_First + i);
    }
}
