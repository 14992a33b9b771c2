// The stroke mechanics every scrubbing tool shares, and the washing tools: soap, shower, towel.
#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "game/Globals.h"
#include "game/ScreenKit.h"
#include "game/spa/Spa_View.h"

using namespace engine;

namespace {

// Added on top of the snapshot, only where the snapshot still holds the face.
constexpr BlendFunc kOnSnapshot{blend::DST_ALPHA, blend::ONE};

bool Overlap(const Node* a, const Node* b) { return a->boundingBox().intersects(b->boundingBox()); }

}  // namespace

void Spa_View::touchesMoved(const TouchSet& touches) {
    const Touch* touch = Finger.find(touches);
    if (!touch) return;
    UpdatePoints(*touch);
    switch (Tool_Id) {
        case 1:
            Soap(*touch);
            break;
        case 2:
            Shower(*touch);
            break;
        case 3:
            Towel();
            break;
        case 4:
        case 5:
        case 6:
            MaskBrush(Tool_Id - 3, *touch);
            break;
        case 7:
            Plucker();
            break;
        case 8:
            Needle();
            break;
        case 9:
        case 10:
            Cuke(Tool_Id - 8);
            break;
        case 11:
            Steamer();
            break;
        case 12:
        case 13:
            EyePad(Tool_Id - 11);
            break;
        default:
            break;
    }
}

// Both points in this layer's space, like Touch_Point, so the stamps land under the finger
// on the squeezed layer too.
Spa_View::Segment Spa_View::StrokeSegment(const Touch& touch) const {
    const Director& d = Director::instance();
    return {convertToNodeSpace(d.convertToGL(touch.locationInView())),
            convertToNodeSpace(d.convertToGL(touch.previousLocationInView()))};
}

// The screen shows the overlay as its art is drawn; the additive pair, on an opaque screen,
// would wash the mask's colour and the foam's bubbles out to white.
void Spa_View::OverlayStroke(const Touch& touch, const std::function<void(Vec2)>& place,
                             Sprite* overlay) {
    Segment s = StrokeSegment(touch);
    BlendLease onSnapshot(*overlay, kOnSnapshot);
    Painter.stroke(s.current, s.previous, place, overlay);
}

void Spa_View::Photo_Init() {
    Cover_Count = 0;
    Paint_Texture->setZOrder(1);
    Painter.snapshotAll(FaceParts());
    Sprite* shown = Tool_Id == 1   ? Soap_Foam
                    : Tool_Id == 4 ? Face_Mask1
                    : Tool_Id == 5 ? Face_Mask2
                    : Tool_Id == 6 ? Face_Mask3
                                   : nullptr;
    if (!shown) return;
    shown->setVisible(true);
    shown->setOpacity(255);
}

void Spa_View::CoverSingleMark() {
    for (Sprite* point : Cover_Point) {
        if (point->tag() != 1 && Overlap(point, Cover_Tracker)) {
            point->setTag(1);
            ++Cover_Count;
            return;
        }
    }
}

// The count grows by one a move event at most, so this fires on the 40th mark, once a stroke.
bool Spa_View::CompletionTest() {
    if (Cover_Count < 40 || Cover_Count > 45) return false;
    Cover_Count = 52;
    return true;
}

void Spa_View::ClearCoverage() {
    Cover_Count = 0;
    for (Sprite* point : Cover_Point) point->setTag(0);
}

// One step of the water fill; a drop already full stays full.
void Spa_View::RaiseDrops() {
    for (Sprite* drop : Water_Drop)
        drop->setOpacity(static_cast<uint8_t>(std::min(255, drop->opacity() + 1)));
}

void Spa_View::ParkEraser() { Spa_Eraser->setPosition(-200, -200); }

bool Spa_View::EraserOver(const Node* node) const { return Overlap(Spa_Eraser, node); }

void Spa_View::SpaReward(Vec2 at, const char* effect, bool clearPaintAfterVoice) {
    playVoice();
    if (clearPaintAfterVoice) Painter.clear();
    PlayEffect(effect);
    TapSparkle(*this, at, "complete_star_running_particle.plist");
}

void Spa_View::StartLoop(const char* file) {
    if (Loop_On != 0) return;
    Loop_Id = PlayEffect(file, true);
    Loop_On = 1;
}

void Spa_View::StopLoop() {
    if (Loop_Id) Director::instance().audio().stopEffect(Loop_Id);
    Loop_On = 0;
}

void Spa_View::Soap(const Touch& touch) {
    if (Soap_Foam->tag() != 1) {
        Soap_Foam->setTag(1);
        Photo_Init();
    }
    OverlayStroke(
        touch,
        [&](Vec2 p) {
            Move_Soap->setPosition(p);
            Spa_Eraser->setPosition(p);
            Cover_Tracker->setPosition(p);
        },
        Soap_Foam);
    CoverSingleMark();
    if (Overlap(Move_Soap, Soap_Foam))
        StartLoop("soap_mask.mp3");
    else
        StopLoop();
    if (CompletionTest()) {
        Soap_Done = true;
        SpaReward(DesignPos(365, 615));
    }
}

void Spa_View::Shower(const Touch& touch) {
    Shower_Fx->setPosition(Touch_Point.x - 20, Touch_Point.y + 110 * POSY());
    Move_Shower->setPosition(Touch_Point.x, Touch_Point.y + 90 * POSY());
    Segment s = StrokeSegment(touch);
    Painter.stroke(s.current, s.previous, [&](Vec2 p) { Spa_Eraser->setPosition(p.x, p.y + 70); });
    StartLoop("p1_p2_p4_shower.mp3");
    FeelTool(EraserOver(Face_Mask1), Expression::Squeeze, nullptr);
    for (Sprite* point : Cover_Point) {
        if (point->tag() != 2 && EraserOver(point)) {
            point->setTag(2);
            ++Cover_Count;
            debugLog("flag-> %d", Cover_Count);
        }
    }
    Sprite* dirt = Wash_Step == 1   ? Face_Dirt1
                   : Wash_Step == 2 ? Face_Dirt2
                   : Wash_Step == 4 ? Face_Dirt3
                                    : nullptr;
    if (dirt && dirt->opacity() > 50) dirt->setOpacity(dirt->opacity() - 2);
    RinseOverlays();
    if (Water_Drop[0]->opacity() < 250) RaiseDrops();

    uint8_t fill = Water_Drop[0]->opacity();
    if (Cover_Count > 40 && fill >= 250 && fill != 255) {
        for (Sprite* drop : Water_Drop) drop->setOpacity(255);
        SpaReward(DesignPos(365, 615), "object_tap_sparkle.mp3", true);
        if (Wash_Step == 1 && Soap_Done) Face_Dirt1->setOpacity(0);
        if (Wash_Step == 2 && Mask1_Done) Face_Dirt2->setOpacity(0);
        if (Wash_Step == 4 && Mask3_Done) Face_Dirt3->setOpacity(0);
    }
}

// Foam and masks hide the whole face: the shower rinses them off as it goes, so the player
// sees the face come clean.
void Spa_View::RinseOverlays() {
    int before = 0, after = 0;
    for (Sprite* overlay : {Soap_Foam, Face_Mask1, Face_Mask2, Face_Mask3}) {
        if (!overlay->isVisible()) continue;
        before = std::max<int>(before, overlay->opacity());
        overlay->setOpacity(static_cast<uint8_t>(std::max(0, overlay->opacity() - 3)));
        after = std::max<int>(after, overlay->opacity());
        if (overlay->opacity() == 0) overlay->setVisible(false);
    }
    // The snapshot took the overlay in too; that share fades with it and goes with it.
    if (before > after)
        Painter.redraw(FaceParts(), 1 - static_cast<float>(after) / static_cast<float>(before));
}

std::vector<Node*> Spa_View::FaceParts() const {
    std::vector<Node*> parts{Spa_Body};
    parts.insert(parts.end(), std::begin(Brow_Hair), std::end(Brow_Hair));
    return parts;
}

void Spa_View::Towel() {
    Spa_Eraser->setPosition(Touch_Point);
    Move_Towel->setPosition(Touch_Point);
    if (EraserOver(Soap_Foam))
        StartLoop("p1_bubble on face.mp3");
    else
        StopLoop();
    FeelTool(EraserOver(Face_Mask1), Expression::Giggle, "giggle.mp3");
    for (Sprite* drop : Water_Drop) {
        if (drop->opacity() <= 80 || !Overlap(drop, Move_Towel)) continue;
        drop->setOpacity(drop->opacity() - 2);
        if (drop->opacity() < 86) {
            drop->setOpacity(0);
            ++Dry_Count;
            if (Dry_Count == 10) SpaReward(DesignPos(365, 615));
        }
    }
}
