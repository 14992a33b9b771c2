// A tap on a strip cell: the sparkle's flight to the girl, the item put on half a second
// later, and the praise voice with its lock.
#include "game/Globals.h"
#include "game/KeptLook.h"
#include "game/LookLayers.h"
#include "game/ScreenKit.h"
#include "game/dressup/DressUpCatalog.h"
#include "game/dressup/DressUp_View.h"

using namespace engine;

std::optional<Vec2> DressUp_View::TargetOf(int tag) const {
    const int k = CellCategory(tag);
    if (!k) return std::nullopt;
    Vec2 at = (this->*kDressUpCategories[k - 1].target)->position();
    if (k == 1) at = at + DesignPos(0, 100);  // above the hair, where the head is
    // The girl's layer grows and turns about the window centre: follow it.
    return convertToNodeSpace(Char_Layer->convertToWorldSpace(at));
}

void DressUp_View::leftScrollTouchHandler(Node* cell) {
    if (!cell) return;
    Select_Tag = cell->tag();
    BounceCell(*cell);
    PlayEffect("tap.mp3");
    FlyTapSparkle(*this, TargetOf(Select_Tag));
    // Quicker taps land here again; the pending call stays one and applies the latest tag.
    scheduleOnce(&DressUp_View::SetObject, 0.5f);
}

void DressUp_View::SetObject() {
    const int t = Select_Tag;
    const int k = CellCategory(t);
    if (!k) return;
    const DressUpCategory& c = kDressUpCategories[k - 1];
    const int n = t - 100 * k;
    if (k == 1) playVoice();
    PlayEffect("object_tap_sparkle.mp3");
    if (std::optional<Vec2> at = TargetOf(t)) TapSparkle(*this, *at, "bl.plist");

    Sprite* layer = this->*c.target;
    switch (c.kind) {
        case DressUpCategory::kAlwaysWorn:
            *c.look = n;
            if (k != 1) playVoice();
            ShowItem(*layer, c.image, n);
            layer->setVisible(true);
            break;
        case DressUpCategory::kAccessory:
            if (WearItem(*layer, c.image, *c.look, n, c.items + 1)) playVoice();
            break;
        default:
            WearClothes(k, n);
            break;
    }
    AnswerChoice(k);
    SaveLookIfChanged();
}

void DressUp_View::playVoice() {
    if (Voice_Id != 0) return;
    Voice_Id = PlayPraiseVoice();
    scheduleOnce(&DressUp_View::setVoice, 1.05f);
}

void DressUp_View::setVoice() { Voice_Id = 0; }
