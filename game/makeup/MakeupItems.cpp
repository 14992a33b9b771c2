// A tap on a strip cell: the sparkle's flight, then the item applied half a second later
// (at once for hair, eyes, brows, liner, lashes and earrings; arming a tool for the rest).
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "game/Globals.h"
#include "game/KeptLook.h"
#include "game/LookLayers.h"
#include "game/ScreenKit.h"
#include "game/makeup/Mackup_view.h"

using namespace engine;

void Mackup_view::leftScrollTouchHandler(Node* sender) {
    if (!sender) return;
    Select_Tag = sender->tag();
    BounceCell(*sender);
    PlayEffect("tap.mp3");
    StopListening();
    if (Select_Tag == 311) DisarmTool(Panel_BlusherBrush);
    if (Select_Tag == 511) DisarmTool(Panel_ShadowBrush);
    FlyTapSparkle(*this, SparkleTarget(Select_Tag));
    // Quicker taps land here again; the pending call stays one and applies the latest tag.
    scheduleOnce(&Mackup_view::SetObject, 0.5f);
}

std::optional<Vec2> Mackup_view::SparkleTarget(int tag) {
    switch (CellCategory(tag)) {
        case 1:
            return Char_Hair->position() + DesignPos(0, 150);
        case 2:
            return Char_EyeBall->position();
        case 3:
            return tag == 311 ? Char_Blusher->position()
                              : PanelToLayer(Panel_BlusherBrush->position());
        case 4:
            return Char_EyeBrow->position();
        case 5:
            return tag == 511 ? Char_EyeShadow->position()
                              : PanelToLayer(Panel_ShadowBrush->position());
        case 6:
            return Char_EyeLiner->position();
        case 7:
            return Char_EyeLash->position();
        case 8:
            return Char_Earing->position();
        case 9:
            return tag == 908 ? Char_Lips->position() : PanelToLayer(Panel_Lipstick->position());
        default:
            return std::nullopt;
    }
}

void Mackup_view::ArmTool(Sprite* button) {
    if (button->numberOfRunningActions() == 0)
        button->runAction(
            RepeatForever::create(Sequence::create({ScaleTo::create(0.2f, POSX(), 1.1f * POSY()),
                                                    ScaleTo::create(0.2f, POSX(), POSY())})));
    button->setTag(1);
}

void Mackup_view::SetObject() {
    SetTouch();
    const int t = Select_Tag;
    const int category = CellCategory(t);
    if (!category) return;
    PlayEffect("object_tap_sparkle.mp3");
    if (std::optional<Vec2> at = SparkleTarget(t)) TapSparkle(*this, *at, "bl.plist");

    switch (category) {
        case 1:
            Hair = t - 100;
            ShowItem(*Char_Hair, "Mackup_char_hair%d.png", Hair);
            break;
        case 2:
            if (!WearItem(*Char_EyeBall, "Mackup_char_eyeBall%d.png", EyeBall, t - 200, 11)) {
                SetImage(*Char_EyeBall, "Mackup_char_eyeBall_defolt.png");
                Char_EyeBall->setVisible(true);
            }
            break;
        case 3:
            ChooseColour(t == 311, Blusher, 0, Char_Blusher, Panel_BlusherBrush);
            break;
        case 4:
            EyeBro = t - 400;
            ShowItem(*Char_EyeBrow, "Mackup_char_eyebrow%d.png", EyeBro);
            break;
        case 5:
            ChooseColour(t == 511, EyeShadow, 0, Char_EyeShadow, Panel_ShadowBrush);
            break;
        case 6:
            WearItem(*Char_EyeLiner, "Mackup_char_eyeliner%d.png", EyeLinar, t - 600, 9);
            break;
        case 7:
            EyeLashe = t - 700;
            ShowItem(*Char_EyeLash, "Mackup_char_eyelash%d.png", EyeLashe);
            break;
        case 8:
            WearItem(*Char_Earing, "Mackup_char_earing%d.png", Earing, t - 800, 11);
            break;
        case 9:
            // No lipstick is lips 8, the girl's own.
            ChooseColour(t == 908, Lipstick, 8, Char_Lips, Panel_Lipstick);
            break;
    }
    // A colour only arms its tool; anything she now wears makes her smile.
    const bool armed =
        (category == 3 && t != 311) || (category == 5 && t != 511) || (category == 9 && t != 908);
    if (!armed) SmileAtIt();
    SaveLookIfChanged();
}

// A painted category: its none cell takes the colour off at once; a colour arms the tool,
// and the look changes only when it is painted on.
void Mackup_view::ChooseColour(bool none, int& look, int offValue, Sprite* layer, Sprite* button) {
    if (!none) return ArmTool(button);
    look = offValue;
    layer->setVisible(false);
}
