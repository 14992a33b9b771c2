#include "game/ItemStrips.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/Globals.h"
#include "game/LookLayers.h"

using namespace engine;

int CellCategory(int tag) {
    if (tag < 101 || tag > 999 || tag % 100 == 0) return 0;
    return tag / 100;
}

VEScrollView* AddItemStrip(Layer& owner, SEL_CallFuncN handler, const std::string& member) {
    VEScrollView* strip = VEScrollView::create();
    strip->setName(member);
    // The start offset lifts the first cells into the view the squeezed layer gives a tall
    // phone; at 3:4 the view is the strip's own size and they start at its top.
    strip->setIphone5Offset({0, CurrentShape().mix(0, 100)});
    strip->setPosition(DesignPos(1200, 470));
    strip->setViewSize({200 * POSX(), 350 * POSY()});
    strip->m_nScrollType = VEScrollView::kVertical;
    strip->m_pTarget = &owner;
    strip->m_pfnSelector = handler;
    owner.addChild(strip, 10);
    return strip;
}

namespace {
void AddCell(VEScrollView& strip, const std::string& file, int tag, float dx) {
    Sprite* cell = Sprite::create(file);
    cell->setTag(tag);
    cell->setScaleX(POSX());
    cell->setScaleY(POSY());
    Size s = cell->contentSize();
    cell->setPosition(s.width / 2 + dx, s.height / 2);
    strip.addCell(cell);
}
}  // namespace

void AddCells(VEScrollView& strip, const StripCells& cells) {
    for (int n = 1; n <= cells.items; ++n)
        AddCell(strip, ItemImage(cells.pattern, n), cells.base + n, cells.itemDx);
    if (cells.noneDx) AddCell(strip, "Non_Button.png", cells.base + cells.items + 1, *cells.noneDx);
}

void ParkStrips(const ItemStripSet& strips, Vec2 at, std::optional<bool> touch) {
    for (VEScrollView* strip : strips) {
        strip->setPosition(DesignPos(at.x, at.y));
        if (touch) strip->setTouchEnabled(*touch);
    }
}

bool StripMayFollow(const Layer& layer, const ItemStripSet& strips, const Touch& touch) {
    if (layer.convertToNodeSpace(touch.location()).x >= 650 * POSX()) return true;
    // Where the strip itself starts a drag: its clip on screen, not its squeezed box.
    Vec2 start = touch.startLocation();
    return std::any_of(strips.begin(), strips.end(), [start](const VEScrollView* strip) {
        return strip->hitBox().containsPoint(start);
    });
}

void BounceCell(Node& cell) {
    cell.runAction(Sequence::create(
        {ScaleTo::create(0.2f, MeanScale() * 0.8f), ScaleTo::create(0.2f, MeanScale())}));
}

void FlyTapSparkle(Layer& layer, std::optional<Vec2> target) {
    ParticleSystem* trail = ParticleSystem::create("star_tails.plist");
    // The strip records window points; the layer is squeezed, so convert to sit under the finger.
    trail->setPosition(layer.convertToNodeSpace({scrollX, scrollY}));
    layer.addChild(trail, 20);
    if (target) trail->runAction(MoveTo::create(0.5f, *target));
}
