// The three pages of category buttons, the Next/Prev buttons and opening a category's strip.
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "game/Globals.h"
#include "game/ScreenKit.h"
#include "game/makeup/Mackup_view.h"
#include "game/makeup/MakeupCatalog.h"

using namespace engine;

namespace {
using V = Mackup_view;
// homeX is a design x, multiplied by POSX() on use. The height is not stored, because page changes
// move a button only sideways and keep its current y.
struct PageButton {
    Sprite* V::*button;
    float homeX;
};
// Row Page_No - 1 holds the page's buttons. ShowPage parks the buttons of all rows, so a button
// left out of the table would neither slide in nor be parked.
const PageButton kPages[3][4] = {
    {{&V::Panel_Hair, 189.43f},
     {&V::Panel_Eye, 360},
     {&V::Panel_Blusher, 568.73f},
     {&V::Panel_BlusherBrush, 648.05f}},
    {{&V::Panel_EyeBrow, 147.94f},
     {&V::Panel_EyeShadow, 347.1f},
     {&V::Panel_ShadowBrush, 409.02f},
     {&V::Panel_EyeLiner, 622.66f}},
    {{&V::Panel_EyeLash1, 147.94f},
     {&V::Panel_EyeLash2, 208.88f},
     {&V::Panel_Earing, 380},
     {&V::Panel_Lipstick, 613.09f}},
};
// The button on each page that can be armed, in page order: SlidePageOut looks up one entry by
// Page_No - 1, StopEffect goes through all three.
Sprite* V::*const kPageTool[3] = {&V::Panel_BlusherBrush, &V::Panel_ShadowBrush,
                                  &V::Panel_Lipstick};

// The hit chain after the page buttons: a category opens when one of its buttons is hit and
// the guard button runs no action (it is not sliding or bouncing).
struct CategoryHit {
    // The second entry may be null and is tested before use; the first is dereferenced unchecked
    // and must be set.
    Sprite* V::*buttons[2];
    Sprite* V::*guard;
    int strip;
};
// Row n must hold strip n, since BouncersOf indexes the table by strip. Panel_BlusherBrush has no
// row here, so a tap on it opens nothing, while Panel_ShadowBrush opens strip 4 just as
// Panel_EyeShadow does.
const CategoryHit kCategoryHits[] = {
    {{&V::Panel_Hair, nullptr}, &V::Panel_Hair, 0},
    {{&V::Panel_Eye, nullptr}, &V::Panel_Eye, 1},
    {{&V::Panel_Blusher, nullptr}, &V::Panel_Blusher, 2},
    {{&V::Panel_EyeBrow, nullptr}, &V::Panel_EyeBrow, 3},
    {{&V::Panel_EyeShadow, &V::Panel_ShadowBrush}, &V::Panel_EyeShadow, 4},
    {{&V::Panel_EyeLiner, nullptr}, &V::Panel_EyeLiner, 5},
    {{&V::Panel_EyeLash1, &V::Panel_EyeLash2}, &V::Panel_EyeLash2, 6},
    {{&V::Panel_Earing, nullptr}, &V::Panel_Earing, 7},
    {{&V::Panel_Lipstick, nullptr}, &V::Panel_Lipstick, 8},
};
// The buttons that bounce when a category opens.
const CategoryHit& BouncersOf(int strip) {
    // Strip 2 is hit through one button but bounces two, so it needs a row of its own. The null
    // guard is harmless because OpenCategory reads only the buttons.
    static const CategoryHit blusher{{&V::Panel_Blusher, &V::Panel_BlusherBrush}, nullptr, 2};
    return strip == 2 ? blusher : kCategoryHits[strip];
}

Action* PageButtonBounce() {
    return Sequence::create({ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1),
                             ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1)});
}
}  // namespace

void Mackup_view::Next_Tap() { ShowPage(-200); }
void Mackup_view::Prev_Tap() { ShowPage(1100); }

// Parks every page's buttons at fromX, a design x, then slides in those of Page_No. PageForward
// and PageBack call it through a timer after changing Page_No, so it shows the new page. SetTouch
// is due after 0.2 s, just as the slide ends.
void Mackup_view::ShowPage(float fromX) {
    scheduleOnce(&Mackup_view::SetTouch, 0.2f);
    for (const auto& page : kPages)
        for (const PageButton& b : page) {
            Sprite* button = this->*b.button;
            button->setPosition(fromX * POSX(), button->position().y);
        }
    if (Page_No < 1 || Page_No > 3) return;
    for (const PageButton& b : kPages[Page_No - 1]) {
        Sprite* button = this->*b.button;
        button->runAction(MoveTo::create(0.2f, {b.homeX * POSX(), button->position().y}));
    }
}

void Mackup_view::PanelTap() {
    std::vector<const Node*> controls = PanelControls();
    auto hit = [&](Sprite* button) {
        return button && InTouchArea(*button, controls, Panel_Point);
    };
    // Full opacity doubles as the enabled flag: a button dimmed to 150 ignores the tap, which then
    // goes on to the category test.
    if (hit(Btn_Next) && Btn_Next->opacity() == 255) return PageForward();
    if (hit(Btn_Prev) && Btn_Prev->opacity() == 255) return PageBack();
    for (const CategoryHit& c : kCategoryHits) {
        bool onButton = hit(this->*c.buttons[0]) || (c.buttons[1] && hit(this->*c.buttons[1]));
        // An armed tool pulses without end, so Panel_EyeShadow guards strip 4; with the brush as
        // guard the strip could not be opened while the brush is armed.
        if (onButton && (this->*c.guard)->numberOfRunningActions() == 0)
            return OpenCategory(c.strip);
    }
}

void Mackup_view::SlidePageOut() {
    for (const PageButton& b : kPages[Page_No - 1]) {
        Sprite* button = this->*b.button;
        // Disarming stops all actions of the button, so it has to come before the slide is
        // started.
        if (b.button == kPageTool[Page_No - 1]) DisarmTool(button);
        button->runAction(
            Sequence::create({DelayTime::create(0.1f),
                              MoveTo::create(0.2f, {-200 * POSX(), button->position().y})}));
    }
}

void Mackup_view::PageForward() {
    PlayEffect("tap.mp3");
    Btn_Next->runAction(PageButtonBounce());
    Scroll_Bg->setVisible(false);
    ParkStrips(Item_Scroll, {1200, 630});
    StopListening();
    Btn_Prev->setOpacity(255);
    // Tested before the increment: leaving page 2 means arriving at page 3, the last one. The
    // dimmed button is what keeps Page_No from passing 3.
    if (Page_No == 2) Btn_Next->setOpacity(150);
    SlidePageOut();
    Page_No += 1;
    scheduleOnce(&Mackup_view::Next_Tap, 0.3f);
}

void Mackup_view::PageBack() {
    Scroll_Bg->setVisible(false);
    ParkStrips(Item_Scroll, {1200, 630});
    PlayEffect("tap.mp3");
    Btn_Prev->runAction(PageButtonBounce());
    StopListening();
    Btn_Prev->setOpacity(255);
    debugLog("Prv%d", Page_No);
    SlidePageOut();
    Page_No -= 1;
    // Tested after the decrement, unlike in PageForward: going from 3 to 2 lights the Next button
    // again.
    if (Page_No == 2) Btn_Next->setOpacity(255);
    if (Page_No <= 1) {
        Btn_Prev->setOpacity(150);
        Page_No = 1;
    }
    scheduleOnce(&Mackup_view::Prev_Tap, 0.3f);
}

void Mackup_view::OpenCategory(int strip) {
    PlayEffect("tap.mp3");
    // Before the bounce, since disarming would stop it on a tool button.
    StopEffect();
    for (Sprite* V::*member : BouncersOf(strip).buttons) {
        if (!member) continue;
        (this->*member)
            ->runAction(Sequence::create(
                {ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.2f, POSX(), POSY())}));
    }
    Scroll_Bg->setVisible(true);
    ParkStrips(Item_Scroll, {1200, 630});
    Item_Scroll[strip]->setPosition(DesignPos(kMakeupCategories[strip].openX, Scroll_PosY));
}

// Disarms the tools of all three pages; it stops no sound.
void Mackup_view::StopEffect() {
    for (Sprite* V::*tool : kPageTool) DisarmTool(this->*tool);
}

void Mackup_view::DisarmTool(Sprite* button) {
    button->stopAllActions();
    // Stopped mid-bounce it would keep a squeezed width.
    button->setScaleX(POSX());
    // PickUpTool flattens the button to height 0 and a delayed action restores it. That action may
    // just have been stopped, so the height is set here as well. Tag 0 then keeps PickUpTool from
    // taking the tool.
    button->setScaleY(POSY());
    button->setTag(0);
}
