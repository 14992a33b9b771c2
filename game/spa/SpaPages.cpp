// The six tool pages: the next and previous buttons, the page set-up and the per-page reset.
#include <algorithm>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "game/Globals.h"
#include "game/ScreenKit.h"
#include "game/spa/Spa_View.h"

using namespace engine;

namespace {

// Opacity is also the state of a page button: TurnPage accepts a tap only at exactly 255.
constexpr uint8_t kEnabled = 255, kDisabled = 150;

// homeX is a design x, scaled by POSX() when the tool slides in. The height stays the one
// BuildPanel gave the sprite.
struct PageTool {
    Sprite* Spa_View::*sprite;
    float homeX;
};

using Page = std::vector<PageTool>;

// Pages count from 1. A number outside 1 to 6 gives an empty page, so loops over it do nothing.
// Tool_Shower and Tool_Towel stand on several pages, at the same homeX each time.
const Page& PageTools(int page) {
    static const Page pages[6] = {{{&Spa_View::Tool_SoapStand, 185.53f},
                                   {&Spa_View::Tool_Soap, 183.46f},
                                   {&Spa_View::Tool_Shower, 390.97f},
                                   {&Spa_View::Tool_Towel, 600}},
                                  {{&Spa_View::Tool_MaskBox1, 176.54f},
                                   {&Spa_View::Tool_Brush1, 223.92f},
                                   {&Spa_View::Tool_Shower, 390.97f},
                                   {&Spa_View::Tool_Towel, 600}},
                                  {{&Spa_View::Tool_MaskBox2, 176.54f},
                                   {&Spa_View::Tool_Brush2, 223.92f},
                                   {&Spa_View::Tool_Shower, 390.97f},
                                   {&Spa_View::Tool_Towel, 600}},
                                  {{&Spa_View::Tool_MaskBox3, 176.54f},
                                   {&Spa_View::Tool_Brush3, 223.92f},
                                   {&Spa_View::Tool_Shower, 390.97f},
                                   {&Spa_View::Tool_Towel, 600}},
                                  {{&Spa_View::Tool_EyePad1, 151},
                                   {&Spa_View::Tool_EyePad2, 261},
                                   {&Spa_View::Tool_Table, 201},
                                   {&Spa_View::Tool_Plucker, 400.25f},
                                   {&Spa_View::Tool_Needle, 570.87f}},
                                  {{&Spa_View::Tool_CukeTable, 211},
                                   {&Spa_View::Tool_Cuke1, 159.46f},
                                   {&Spa_View::Tool_Cuke2, 245.37f},
                                   {&Spa_View::Tool_Steamer, 413},
                                   {&Spa_View::Tool_Towel, 600}}};
    static const Page none;
    return page >= 1 && page <= 6 ? pages[page - 1] : none;
}

// Indexed by Page_No - 1. The 0 for page 5 is not read: ShowPage skips that page and leaves the 0
// set by Reset.
constexpr int kWashSteps[6] = {1, 2, 3, 4, 0, 5};

// Every tool named in PageTools has to be here too. One left out would stay where its page left it
// and slide in from there, not from the side the turn asks for.
Sprite* Spa_View::*const kParking[] = {
    &Spa_View::Tool_SoapStand, &Spa_View::Tool_Soap,     &Spa_View::Tool_Shower,
    &Spa_View::Tool_Towel,     &Spa_View::Tool_MaskBox1, &Spa_View::Tool_Brush1,
    &Spa_View::Tool_MaskBox2,  &Spa_View::Tool_Brush2,   &Spa_View::Tool_MaskBox3,
    &Spa_View::Tool_Brush3,    &Spa_View::Tool_EyePad1,  &Spa_View::Tool_EyePad2,
    &Spa_View::Tool_Table,     &Spa_View::Tool_Plucker,  &Spa_View::Tool_Needle,
    &Spa_View::Tool_CukeTable, &Spa_View::Tool_Cuke1,    &Spa_View::Tool_Cuke2,
    &Spa_View::Tool_Steamer};

void Bounce(Sprite* button) {
    button->runAction(Sequence::create({ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1),
                                        ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1)}));
}

// One way through the pages.
struct PageTurn {
    Sprite* Spa_View::*button;
    Sprite* Spa_View::*back;  // the other way's button, which any turn this way lights
    // Added to Page_No: 1 forward, -1 back.
    int step;
    int lastPage;  // the turn stops there, and the button dims on reaching it
    // Used as it stands, without POSX(), unlike the homeX values.
    float leaveX;  // where the page's tools fly off to
    // Run by a timer 0.3 s after the tap, when Page_No already holds the new page.
    void (Spa_View::*show)();
};

constexpr PageTurn kNextPage{&Spa_View::Btn_Next, &Spa_View::Btn_Prev, 1, 6, -200,
                             &Spa_View::Next_Tap};
constexpr PageTurn kPrevPage{&Spa_View::Btn_Prev, &Spa_View::Btn_Next, -1, 1, 1200,
                             &Spa_View::Prev_Tap};

// Starts a turn if the point hits an enabled button, and returns false with nothing changed
// otherwise. Touches go off here and come back through the SetTouch that ShowPage schedules: 0.3 s
// for the old tools to leave plus 0.2 s for the new ones to arrive, about half a second in all.
bool TurnPage(Spa_View& spa, const PageTurn& turn, Vec2 at) {
    Sprite* button = spa.*turn.button;
    if (!InTouchArea(*button, spa.PanelControls(), at) || button->opacity() != kEnabled)
        return false;
    PlayEffect("tap.mp3");
    Bounce(button);
    spa.StopListening();
    (spa.*turn.back)->setOpacity(kEnabled);
    const int page = spa.Page_No + turn.step;
    // From page 5 forward, page is 6, so the button dims as the last page is reached and refuses
    // the next tap.
    if (page == turn.lastPage) button->setOpacity(kDisabled);
    // Works on the page being left, so it must run before Page_No is changed below.
    for (const PageTool& t : PageTools(spa.Page_No)) {
        Sprite* s = spa.*t.sprite;
        s->runAction(Sequence::create(
            {DelayTime::create(0.1f), MoveTo::create(0.2f, {turn.leaveX, s->position().y})}));
    }
    // The limit is an upper bound going forward and a lower one going back, hence min for one and
    // max for the other.
    spa.Page_No = turn.step > 0 ? std::min(page, turn.lastPage) : std::max(page, turn.lastPage);
    spa.scheduleOnce(turn.show, 0.3f);
    return true;
}

}  // namespace

// Returns whether a button took the touch; the tool tests still run after it.
bool Spa_View::PageButtons() {
    // Both are tried, the previous one even after the next one took the touch.
    const bool next = TurnPage(*this, kNextPage, Panel_Point);
    const bool prev = TurnPage(*this, kPrevPage, Panel_Point);
    return next || prev;
}

namespace {

// Sets up Page_No from a clean state: reset, park every tool at parkX, then slide in the page's
// own. Reset has to come before the parking because ReturnPad puts both eye pads at their places
// on the panel; in the other order they would show on every page.
void ShowPage(Spa_View& spa, float parkX) {
    spa.scheduleOnce(&Spa_View::SetTouch, 0.2f);
    spa.Reset();
    for (Sprite* Spa_View::*member : kParking) {
        Sprite* s = spa.*member;
        s->setPosition(parkX, s->position().y);
    }
    spa.EyeBlink();
    // Outside 1 to 6 the tools stay parked, and kWashSteps is not read out of bounds.
    if (spa.Page_No < 1 || spa.Page_No > 6) return;
    if (spa.Page_No != 5) spa.Wash_Step = kWashSteps[spa.Page_No - 1];
    for (const PageTool& t : PageTools(spa.Page_No)) {
        Sprite* s = spa.*t.sprite;
        s->runAction(Sequence::create(
            {DelayTime::create(0), MoveTo::create(0.2f, {t.homeX * POSX(), s->position().y})}));
    }
}

}  // namespace

// Also shows the first page: init calls it directly with Page_No already 1.
void Spa_View::Next_Tap() {
    log("spa: page %d", Page_No);
    ShowPage(*this, -200);
}
void Spa_View::Prev_Tap() {
    log("spa: page %d", Page_No);
    ShowPage(*this, 1100);
}

// Clears what belongs to one page's treatment. Mask1_Done and Mask3_Done are not set back here, so
// masks already finished still count after a page turn.
void Spa_View::Reset() {
    for (Sprite* drop : Water_Drop) drop->setOpacity(0);
    Dry_Count = 0;
    Loop_On = 0;
    Wash_Step = 0;
    for (Sprite* cuke : {Tool_Cuke1, Tool_Cuke2}) {
        // LiftCuke leaves actions running for up to 1.2 s; one still under way would rescale a
        // slice on the new page.
        cuke->stopAllActions();
        cuke->setScale(MeanScale());
        cuke->setTag(0);
    }
    // Scale 0 is how the moving sprites are hidden, the same state BuildPanel creates them in.
    for (Sprite* cuke : {Move_Cuke1, Move_Cuke2}) {
        cuke->stopAllActions();
        cuke->setScale(0);
    }
    for (Sprite* pad : {Tool_EyePad1, Tool_EyePad2}) {
        pad->stopAllActions();
        // A callback still pending on the pad would otherwise fire after the page has changed.
        pad->unscheduleAllCallbacks();
        pad->setScale(MeanScale());
        ReturnPad(pad);
    }
    for (Sprite* s : {Soap_Foam, Face_Mask1, Face_Mask2, Face_Mask3}) s->setVisible(false);
    // With tag 0 the next MaskBrush stroke calls Photo_Init again; a tag left at 1 would skip it.
    for (Sprite* s : {Face_Mask1, Face_Mask2, Face_Mask3}) s->setTag(0);
    Painter.clear();
    Paint_Texture->setZOrder(-1);
    Soap_Foam->setTag(0);
    Spa_Eraser->setScale(MeanScale());
    ClearCoverage();
    // Both must be 0 before EyeBlink below, which returns at once while a slice lies on an eye.
    Cuke1_Eye = 0;
    Cuke2_Eye = 0;
    EyeBlink();
}

void Spa_View::ResetSpa() { ResetLookState(); }

void Spa_View::StopListening() {
    // A tool still in a finger would stay in the air while the screen is deaf.
    LetGo();
    setTouchEnabled(false);
}

// With touches already on, a finger keeps the tool it holds. The test has to come before the
// enabling line, or it could not tell the two cases apart.
void Spa_View::SetTouch() {
    // A finger that was down while the screen was deaf lifted unheard.
    if (!isTouchEnabled()) LetGo();
    setTouchEnabled(true);
}
