// The dress-up screen as it is built: the girl, the sliding panel with its two pages of
// buttons, the strips, and the girl's turn now and then.
#include "game/dressup/DressUp_View.h"

#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "game/Globals.h"
#include "game/ScreenKit.h"
#include "game/ScreenPattern.h"
#include "game/SettingPannel.h"
#include "game/dressup/DressUpCatalog.h"

using namespace engine;

Scene* DressUp_View::scene() { return SceneWith<DressUp_View>(); }
DressUp_View* DressUp_View::create() { return CreateScreen<DressUp_View>(); }

namespace {
// Place and size both follow the screen's stretch, so the art keeps its spot relative to the
// background. The caller still has to add the sprite to a parent.
Sprite* Placed(const std::string& file, const std::string& member, float x, float y) {
    Sprite* s = MemberSprite(file, member);
    s->setPosition(DesignPos(x, y));
    s->setScaleX(POSX());
    s->setScaleY(POSY());
    return s;
}
}  // namespace

// The three build steps come before the shape block, which moves the panel, and before the turn
// and the face, which need the girl's layers.
bool DressUp_View::init() {
    if (!Layer::init()) return false;
    Page_First = 1;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    Setting_Pannel = SettingPannel::create();
    Setting_Pannel->setName("Setting_Pannel");
    addChild(Setting_Pannel, 100);

    Size win = Director::instance().winSize();
    DressUp_Bg = MemberSprite("DressupBg.png", "DressUp_Bg");
    DressUp_Bg->setPosition(win.width / 2, win.height / 2);
    DressUp_Bg->setScaleX(POSX());
    DressUp_Bg->setScaleY(POSY());
    addChild(DressUp_Bg, 0);
    Sprite* shadow = Placed("Dressupshadow.png", "", 381.57f, 170.09f);
    addChild(shadow, 0);

    BuildLook();
    BuildPanel();
    BuildStrips();

    if (isIphone5) {
        shadow->setPosition(DesignPos(387.62f, 103.96f));
        FitToShape(this, DressUp_Bg);
        // Moves the whole layer, keeping its x. The buttons' entrance actions are set in the
        // layer's own coordinates, so they still end in the right places within it.
        Panel_Layer->setPosition(Panel_Layer->position().x, CurrentShape().followEdge(0, -150));
    }
    TurnGirlNowAndThen();
    BuildFace();
    return true;
}

// Everything but the panel's background starts away from its resting place and comes in by delayed
// actions, timed from when the screen starts running.
void DressUp_View::BuildPanel() {
    Panel_Layer = Layer::create();
    Panel_Layer->setName("Panel_Layer");
    addChild(Panel_Layer, 10);

    Panel_Part = Placed("DressupPanle_part.png", "Panel_Part", 54, -100);
    Panel_Layer->addChild(Panel_Part, 0);
    Panel_Arrow = MemberSprite("DressupPanle_down.png", "Panel_Arrow");
    Panel_Arrow->setPosition(68.47f, 462.72f);
    Panel_Arrow->setTag(0);
    Panel_Part->addChild(Panel_Arrow, 0);
    Panel_Part->runAction(Sequence::create(
        {DelayTime::create(1.0f), JumpTo::create(0.5f, DesignPos(54, 95), 60 * POSY(), 2)}));

    Panel_Bg = Placed("panel.png", "Panel_Bg", 383.51f, 130);
    Panel_Layer->addChild(Panel_Bg, 0);
    Btn_Next = Placed("DressupPanle_next.png", "Btn_Next", 725.42f, -250);
    Btn_Prev = Placed("DressupPanle_prv.png", "Btn_Prev", 44.09f, -250);
    Btn_Prev->setOpacity(150);
    Panel_Layer->addChild(Btn_Next, 15);
    Panel_Layer->addChild(Btn_Prev, 15);

    // All nine buttons wait at x 1000; only the first five are brought in here.
    for (int k = 1; k <= 9; ++k) {
        Sprite* button = MemberSprite("Dressup_Button" + std::to_string(k) + ".png",
                                      "Category_Btn" + std::to_string(k));
        button->setScale(MeanScale() * 0.9f);
        button->setPosition(DesignPos(1000, 200));
        Panel_Layer->addChild(button, 15);
        Category_Btn[k - 1] = button;
    }
    for (int i = 0; i < 5; ++i) {
        Sprite* button = Category_Btn[i];
        // Each button starts a quarter second after the one before, stops 20 short of its place
        // and then settles. Button 0 rests at 150 and starts after 0.2 s; button 4 rests at 630,
        // starts after 1.2 s and is still at 2.0 s. The y is read back already scaled, so it is
        // not multiplied again.
        float rest = 150 + 120.0f * i, y = button->position().y;
        Slide(button, Sequence::create({DelayTime::create(0.2f + 0.25f * i),
                                        MoveTo::create(0.6f, {(rest + 20) * POSX(), y}),
                                        MoveTo::create(0.2f, {rest * POSX(), y})}));
    }
    for (Sprite* button : {Btn_Next, Btn_Prev})
        button->runAction(Sequence::create(
            {DelayTime::create(1.45f),
             JumpTo::create(0.5f, {button->position().x, 188.03f * POSY()}, 60 * POSY(), 2)}));
}

// A strip's place in Item_Scroll is its category's index in the catalogue, so both must keep the
// same order and there can be no more strips than categories.
void DressUp_View::BuildStrips() {
    Scroll_Bg = Placed("mackup_panel.png", "Scroll_Bg", 711.48f, 630.87f);
    Scroll_Bg->setVisible(false);
    addChild(Scroll_Bg, 6);
    auto handler = static_cast<SEL_CallFuncN>(&DressUp_View::leftScrollTouchHandler);
    for (size_t i = 0; i < Item_Scroll.size(); ++i)
        Item_Scroll[i] = AddItemStrip(*this, handler, "Item_Scroll" + std::to_string(i + 1));
    for (size_t i = 0; i < Item_Scroll.size(); ++i) {
        const DressUpCategory& c = kDressUpCategories[i];
        // The tag base carries the category: the third strip uses 300, so its fifth item is 305,
        // and SetObject gets the 5 back by taking 300 away.
        StripCells cells{c.cells, 100 * static_cast<int>(i + 1), c.items, c.itemDx, std::nullopt};
        if (c.hasNone) cells.noneDx = c.noneDx;
        AddCells(*Item_Scroll[i], cells);
    }
}

// Scaling x from 1.2 to -1.2 passes through zero and mirrors her, which reads as a turn. One round
// is 1.6 s of turning and a pause of 15 to 24 s, drawn once and then the same every round.
// AnswerChoice counts this endless action as the one that may be running when she hops; a second
// lasting action on Char_Layer would stop the hops.
void DressUp_View::TurnGirlNowAndThen() {
    float rest = 15 + static_cast<float>(Random32() % 10);
    Char_Layer->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.4f, 1.2f, 1.2f), ScaleTo::create(0.4f, -1.2f, 1.2f),
                          ScaleTo::create(0.4f, 1.2f, 1.2f), ScaleTo::create(0.4f, -1.2f, 1.2f),
                          DelayTime::create(rest)})));
}

void DressUp_View::keyBackClicked() { LeaveToSelection(*this); }
