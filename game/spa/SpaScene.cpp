// The spa screen as it stands once built: the girl with her dirty face, the hidden hit boxes,
// the paint texture and the tool panel.
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "game/Globals.h"
#include "game/KeptLook.h"
#include "game/ScreenKit.h"
#include "game/ScreenPattern.h"
#include "game/SettingPannel.h"
#include "game/spa/Spa_View.h"

using namespace engine;

namespace {

// Builds the spa's nodes in one pass and leaves them in members that the tool methods later move,
// test and tag. init() makes the panel first, then the face, then starts the drops' motion, and
// only after that resets the state and fits the layer to a tall screen. Places are written in
// design units and pass through DesignPos() on their way to a node. The spot tables run parallel
// to member arrays, so entry i places sprite i. Many sprites double as hit areas: the tools read
// their bounding boxes, positions and tags.
struct Point {
    float x, y;
};

// Point 30 has no place on the face; it stays at the layer origin.
const Point kCoverPointPlaces[Spa_View::kCoverPoints] = {
    {225.31f, 638.22f}, {238.28f, 656.16f}, {258.81f, 677.77f},
    {301.17f, 695.71f}, {349.58f, 700.24f}, {413.01f, 699.6f},
    {454.4f, 702.62f},  {499.9f, 677.12f},  {533.29f, 638.87f},
    {549.28f, 534.91f}, {551.23f, 502.92f}, {543.23f, 463.59f},
    {530.8f, 425.12f},  {511.35f, 394.64f}, {488.87f, 372.17f},
    {457.43f, 345.8f},  {419.93f, 332.4f},  {381.57f, 317.27f},
    {328.62f, 329.37f}, {290.26f, 359.85f}, {254.27f, 397.67f},
    {233.31f, 425.12f}, {217.31f, 465.53f}, {210.4f, 500.11f},
    {199.92f, 553.5f},  {382.11f, 652.27f}, {438.52f, 653.78f},
    {326.67f, 666.31f}, {478.39f, 666.31f}, {0, 0},
    {292.2f, 480.01f},  {385.57f, 557.39f}, {469.86f, 483.04f},
    {505.3f, 451.05f},  {458.4f, 388.16f},  {273.29f, 425.55f},
    {252.76f, 473.1f},  {251.25f, 505.52f}, {313.17f, 511.57f},
    {364.06f, 625.9f},  {433.98f, 517.4f},  {498.82f, 502.49f},
    {383.51f, 489.52f}, {384.59f, 513.95f}, {412.47f, 485.63f}};

// Needle() rewards the tenth pimple removed, with the 10 written out there, so a change in the
// number of places must also reach kPimples and that test.
const Point kPimplePlaces[Spa_View::kPimples] = {
    {235.79f, 495.57f}, {280.75f, 424.69f}, {492.33f, 434.2f},  {378, 338.88f},
    {383.08f, 483.47f}, {508.87f, 483.04f}, {307.65f, 671.28f}, {455.38f, 363.74f},
    {391.08f, 604.29f}, {462.94f, 677.77f}};

// Plucker() likewise waits for exactly 10 plucked hairs, and each hair also needs its own numbered
// picture, HairCut1.png to HairCut10.png.
const Point kBrowHairPlaces[Spa_View::kBrowHairs] = {
    {224.88f, 634.33f}, {306.25f, 617.25f}, {263.78f, 648.81f}, {251.79f, 628.71f},
    {300.74f, 641.67f}, {443.92f, 633.25f}, {476.88f, 620.28f}, {488.33f, 643.84f},
    {517.3f, 626.76f},  {521.83f, 647.29f}};

// The first drop has a second role: Steamer() reads its opacity as the progress of the whole set.
const Point kDropPlaces[Spa_View::kDrops] = {
    {232.33f, 475.04f}, {318.14f, 364.17f}, {442.41f, 374.33f}, {483.9f, 455.16f},
    {531.78f, 494.06f}, {387.08f, 537.93f}, {413.99f, 681.66f}, {291.77f, 669.77f},
    {311.65f, 488.44f}, {486.82f, 399.18f}};

// Names count from 1 while the arrays count from 0: Indexed("Water_Drop", 0) gives "Water_Drop1".
std::string Indexed(const char* member, int i) { return member + std::to_string(i + 1); }

}  // namespace

Scene* Spa_View::scene() { return SceneWith<Spa_View>(); }
Spa_View* Spa_View::create() { return CreateScreen<Spa_View>(); }

// Places a sprite by design coordinates in the space of its parent, the layer or the panel. With
// layoutScale false it starts at scale 0: it is in the tree but cannot be seen until something
// scales it up, which suits the copies that follow the finger.
Sprite* Spa_View::Add(const char* file, const std::string& member, Node* parent, float x, float y,
                      int z, bool layoutScale) {
    Sprite* s = MemberSprite(file, member);
    s->setPosition(DesignPos(x, y));
    if (layoutScale) {
        // The axes are scaled separately, so the picture stretches with the layout; round or small
        // things that must keep their shape use MeanScale() instead.
        s->setScaleX(POSX());
        s->setScaleY(POSY());
    } else {
        s->setScale(0);
    }
    parent->addChild(s, z);
    return s;
}

bool Spa_View::init() {
    if (!Layer::init()) return false;
    Page_No = 1;
    setKeypadEnabled(true);

    Size win = Director::instance().winSize();
    Spa_Bg = Add("Spa_bg2.png", "Spa_Bg", this, 0, 0, 0);
    // Replaces the design position just given: the background is centred on the real window size,
    // whatever its shape.
    Spa_Bg->setPosition(win.width * 0.5f, win.height * 0.5f);
    Spa_Setting = SettingPannel::create();
    if (Spa_Setting) {
        Spa_Setting->setName("Spa_Setting");
        // At z 100 the settings stay above every tool; the highest one built here, the moving
        // steamer, is at 50.
        addChild(Spa_Setting, 100);
    }
    BuildPanel();
    BuildFace();
    // Has to follow BuildFace(), because each drip is computed from the position its drop already
    // has.
    StartDrips();

    ResetSpa();
    SaveLookIfChanged();
    Next_Tap();

    if (isIphone5) {
        FitToShape(this, Spa_Bg);
        // On a tall screen the panel is lowered, its x kept. LayCuke() and EyePad() allow for this
        // shift: with the panel at y -140, LayCuke() adds 10 + 140 = 150 to a slice's place.
        Panel_Layer->setPosition(Panel_Layer->position().x, CurrentShape().followEdge(0, -140));
    }
    return true;
}

void Spa_View::BuildPanel() {
    Panel_Layer = Layer::create();
    Panel_Layer->setName("Panel_Layer");
    addChild(Panel_Layer, 10);
    Layer* panel = Panel_Layer;
    Panel_Bg = Add("panel.png", "Panel_Bg", panel, 383.51f, 130, 0);
    Btn_Next = Add("Btn_Next.png", "Btn_Next", panel, 724.45f, 172.04f, 15);
    Btn_Prev = Add("Btn_Prev.png", "Btn_Prev", panel, 50.68f, 172.04f, 15);
    Btn_Prev->setOpacity(150);

    Tool_SoapStand = Add("Spa_soupstand.png", "Tool_SoapStand", panel, 185.53f, 157.5f, 10);
    Tool_Soap = Add("Spa_soap.png", "Tool_Soap", panel, 183.46f, 182.14f, 10);
    // The Move_ sprites are the copies carried by the finger. The parent decides which coordinates
    // they take: those added to this layer need layer points, so Steamer() converts with
    // PanelToLayer() first.
    Move_Soap = Add("Spa_MoveSop.png", "Move_Soap", this, 183.46f, 182.14f, 10, false);
    Tool_Shower = Add("Spa_panel_shower_mask.png", "Tool_Shower", panel, 390.97f, 166.63f, 10);
    Move_Shower = Add("Spa_MoveShower.png", "Move_Shower", this, 390.97f, 166.63f, 20, false);
    Tool_Towel = Add("Spa_PanelTowel.png", "Tool_Towel", panel, 600, 169.658081f, 10);
    Move_Towel = Add("Spa_MoveTowel.png", "Move_Towel", this, 600, 169.658081f, 20, false);
    Tool_MaskBox1 = Add("Spa_mask_box1.png", "Tool_MaskBox1", panel, 176.54f, 178.63f, 20);
    Tool_Brush1 = Add("Spa_brush1.png", "Tool_Brush1", panel, 223.92f, 210, 20);
    // One moving brush serves all three masks; MaskBrush() picks only the mask by number.
    Move_Brush = Add("Spa_MoveBrush1.png", "Move_Brush", this, 223.92f, 210, 10, false);
    Tool_MaskBox2 = Add("Spa_mask_box2.png", "Tool_MaskBox2", panel, 176.54f, 178.63f, 10);
    Tool_Brush2 = Add("Spa_brush2.png", "Tool_Brush2", panel, 223.92f, 210, 10);
    Tool_MaskBox3 = Add("Spa_mask_box3.png", "Tool_MaskBox3", panel, 176.54f, 178.63f, 10);
    Tool_Brush3 = Add("Spa_brush3.png", "Tool_Brush3", panel, 223.92f, 210, 10);
    Tool_Table = Add("Spa_panel_tablle.png", "Tool_Table", panel, 201, 168, 10);
    Tool_Plucker = Add("Spa_eyeBro.png", "Tool_Plucker", panel, 400.25f, 168, 10);
    // A child of the panel, unlike the brush, because Plucker() sets it straight to Panel_Point.
    // The needle and the slices work the same way; moving them to the layer would put them off the
    // finger.
    Move_Plucker = Add("Spa_Moveplucker_open.png", "Move_Plucker", panel, 400.25f, 168, 15, false);
    Tool_Needle = Add("Spa_needle.png", "Tool_Needle", panel, 570.87f, 168, 10);
    Move_Needle = Add("Spa_MovePimpleRemover.png", "Move_Needle", panel, 570.87f, 168, 10, false);
    // The pads have no moving copy: EyePad() drags these very sprites. Their places and z 15 are
    // repeated in PadHome() and ReturnPad(), and must agree with them or a pad comes back to a
    // different spot.
    Tool_EyePad1 = Add("Spa_panel_eyeDust1.png", "Tool_EyePad1", panel, 151, 195, 15);
    Tool_EyePad2 = Add("Spa_panel_eyeDust2.png", "Tool_EyePad2", panel, 261, 195, 15);
    Tool_CukeTable = Add("Spa_cuketable.png", "Tool_CukeTable", panel, 211, 168, 10);
    Move_Cuke1 = Add("Spa_Panelcuke.png", "Move_Cuke1", panel, 159.46f, 205.97f, 10, false);
    Tool_Cuke1 = Add("Spa_panel_cuke1.png", "Tool_Cuke1", panel, 159.46f, 205.97f, 10);
    Move_Cuke2 = Add("Spa_Panelcuke.png", "Move_Cuke2", panel, 491.9f, 567.98f, 10, false);
    Tool_Cuke2 = Add("Spa_panel_cuke2.png", "Tool_Cuke2", panel, 245.37f, 203.59f, 10);
    Tool_Steamer = Add("Spa_Stemmer.png", "Tool_Steamer", panel, 413, 215, 10);
    Move_Steamer = Add("Spa_MoveSteeam.png", "Move_Steamer", this, 413, 215, 50, false);

    Steam_Fx = ParticleSystem::create("steam.plist");
    Steam_Fx->setName("Steam_Fx");
    Steam_Fx->setPosition(DesignPos(450, 216));
    Steam_Fx->setScale(MeanScale() * 0.4f);
    // Hidden until the steamer is used; Steamer() then keeps it 60 scaled units above the finger's
    // panel point.
    Steam_Fx->setVisible(false);
    addChild(Steam_Fx, 5);
}

void Spa_View::BuildFace() {
    Spa_Body = Add("Spa_Body.png", "Spa_Body", this, 385.03f, 429.66f, 0);
    Spa_HeadTowel = Add("spa_head_towel.png", "Spa_HeadTowel", this, 388.05f, 727.69f, 5);
    Spa_Eyes = Add("Spa_Eyeopen.png", "Spa_Eyes", this, 384.59f, 572.3f, 5);
    BuildAnswers();
    // Gets no place here, since MaskBrush() moves it along with the eraser, 50 scaled units above
    // the finger.
    Cover_Tracker = MemberSprite("spasection_pimple_copy.png", "Cover_Tracker");
    Cover_Tracker->setScaleX(POSX());
    Cover_Tracker->setScaleY(POSY());
    addChild(Cover_Tracker, -15);
    for (int i = 0; i < kCoverPoints; ++i) {
        // Below z 0, so the points are drawn before the background and lie behind it, yet their
        // boxes can still be tested.
        Cover_Point[i] = Add("spasection_pimple_copy.png", Indexed("Cover_Point", i), this,
                             kCoverPointPlaces[i].x, kCoverPointPlaces[i].y, -5);
        Cover_Point[i]->setColor({255, 0, 0});
        Cover_Point[i]->setTag(0);
    }
    for (int i = 0; i < kPimples; ++i) {
        Spa_Pimple[i] = Add("spasection_pimple_copy.png", Indexed("Spa_Pimple", i), this,
                            kPimplePlaces[i].x, kPimplePlaces[i].y, 5);
        // Tag 0 means still on her face; Needle() sets 1 so that a removed pimple is not counted
        // twice.
        Spa_Pimple[i]->setTag(0);
    }
    Shower_Fx = ParticleSystem::create("shower2.plist");
    Shower_Fx->setName("Shower_Fx");
    Shower_Fx->setPosition(DesignPos(100, 100));
    Shower_Fx->setScaleX(POSX());
    Shower_Fx->setScaleY(POSY());
    Shower_Fx->setVisible(false);
    addChild(Shower_Fx, 9);
    Face_Dirt1 = Add("Face_Durtmask1.png", "Face_Dirt1", this, 380.06f, 534.04f, 3);
    Face_Dirt2 = Add("Face_Durtmask2.png", "Face_Dirt2", this, 380.06f, 534.04f, 3);
    Face_Dirt3 = Add("Face_Durtmask3.png", "Face_Dirt3", this, 380.06f, 534.04f, 3);
    // Foam and masks share one place and z. Their boxes also serve as face areas: MaskBrush()
    // plays its sound over the foam's box, and Steamer() tests the first mask's.
    Soap_Foam = Add("Spa_sopMask.png", "Soap_Foam", this, 380.6f, 535.99f, 15);
    Face_Mask1 = Add("Spa_mask_1.png", "Face_Mask1", this, 380.6f, 535.99f, 15);
    Face_Mask2 = Add("Spa_mask_2.png", "Face_Mask2", this, 380.6f, 535.99f, 15);
    Face_Mask3 = Add("Spa_mask_3.png", "Face_Mask3", this, 380.6f, 535.99f, 15);
    // MaskBrush() takes its snapshot when it finds a mask's tag not yet 1, so 0 here makes the
    // first stroke start with one.
    for (Sprite* s : {Soap_Foam, Face_Mask1, Face_Mask2, Face_Mask3}) s->setTag(0);
    for (Sprite* s : {Face_Mask1, Face_Mask2, Face_Mask3}) s->setVisible(false);

    Size win = Director::instance().winSize();
    // As large as the window, in whole pixels, and centred on it, so that texture and screen
    // points coincide.
    Paint_Texture =
        RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    Paint_Texture->setName("Paint_Texture");
    Paint_Texture->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(Paint_Texture, 0);
    Spa_Eraser = MemberSprite("Brush_1.png", "Spa_Eraser");
    // Parked off the screen so its box touches nothing on the face before a tool moves it.
    // Plucker, needle, pads, slices and steamer all test with this box, not with the picture in
    // hand.
    Spa_Eraser->setPosition(-100, -100);
    Spa_Eraser->setScale(MeanScale());
    addChild(Spa_Eraser, -1000);
    // Needs both the texture and the eraser, so it comes after they are made.
    Painter = SnapshotEraser(Paint_Texture, Spa_Eraser);

    for (int i = 0; i < kBrowHairs; ++i) {
        std::string file = "HairCut" + std::to_string(i + 1) + ".png";
        Brow_Hair[i] = MemberSprite(file, Indexed("Brow_Hair", i));
        Brow_Hair[i]->setScale(MeanScale());
        Brow_Hair[i]->setTag(0);
        // At z 1 the hairs lie low on the face; Plucker() raises a plucked one to 10 so it falls
        // in front.
        addChild(Brow_Hair[i], 1);
    }
    for (int i = 0; i < kBrowHairs; ++i)
        Brow_Hair[i]->setPosition(DesignPos(kBrowHairPlaces[i].x, kBrowHairPlaces[i].y));
    for (int i = 0; i < kDrops; ++i) {
        Water_Drop[i] = MemberSprite("spa_water.png", Indexed("Water_Drop", i));
        Water_Drop[i]->setScale(MeanScale());
        addChild(Water_Drop[i], 10);
    }
    for (int i = 0; i < kDrops; ++i)
        Water_Drop[i]->setPosition(DesignPos(kDropPlaces[i].x, kDropPlaces[i].y));
    // EyePad() tests a pad against the dust's box even once the dust is hidden, so a pad can be
    // laid again, but only visible dust earns praise.
    Spa_EyeDust1 = Add("Spa_eyeDust1.png", "Spa_EyeDust1", this, 273.72f, 540.96f, 5);
    Spa_EyeDust2 = Add("Spa_eyeDust2.png", "Spa_EyeDust2", this, 494.39f, 541.39f, 5);
}

// Each drop drips at its own speed, drawn once: 0 to 1.8 s down, then it shrinks, jumps back up
// and grows again.
void Spa_View::StartDrips() {
    for (Sprite* drop : Water_Drop) {
        uint32_t r = Random32();
        // The remainder 0 to 19 is halved to a whole 0 to 9, then taken in steps of 0.2 s: 17
        // gives 8, so 1.6 s.
        float down = static_cast<float>((r % 20) >> 1) * 0.2f;
        // Read once, before the loop starts: the moves go to fixed heights around it, so the drop
        // never drifts however long it repeats.
        Vec2 p = drop->position();
        // The jump up happens at scale 0 and is not seen. The first fall covers 10 units, later
        // ones 20, from 10 above to 10 below. With a 1.6 s fall a round lasts 1.6 + 0.3 + 0.01 +
        // 0.3 = 2.21 s.
        drop->runAction(RepeatForever::create(
            Sequence::create({MoveTo::create(down, {p.x, p.y - 10}), ScaleTo::create(0.3f, 0),
                              MoveTo::create(0.01f, {p.x, p.y + 10}), ScaleTo::create(0.3f, 1)})));
    }
}
