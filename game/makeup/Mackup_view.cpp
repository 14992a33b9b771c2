// The makeup screen as it is built: the girl from the look state, the panel, the strips, the
// tools and the paint texture.
#include "game/makeup/Mackup_view.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "game/Globals.h"
#include "game/LookLayers.h"
#include "game/ScreenKit.h"
#include "game/ScreenPattern.h"
#include "game/SettingPannel.h"
#include "game/face/GirlFace.h"
#include "game/makeup/MakeupCatalog.h"

using namespace engine;

Scene* Mackup_view::scene() { return SceneWith<Mackup_view>(); }
Mackup_view* Mackup_view::create() { return CreateScreen<Mackup_view>(); }

// Build order matters: BuildLook sets Mackup_Bg and BuildPanel sets Panel_Layer, and the isIphone5
// step at the end uses both. If Layer::init fails, the build stops before a single child is added.
bool Mackup_view::init() {
    if (!Layer::init()) return false;
    Page_No = 1;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    Setting_Pannel = SettingPannel::create();
    Setting_Pannel->setName("Setting_Pannel");
    addChild(Setting_Pannel, 1000);

    BuildLook();
    BuildPanel();
    Scroll_Bg = MemberSprite("mackup_panel.png", "Scroll_Bg");
    Scroll_Bg->setPosition(DesignPos(711.48f, 630.87f));
    Scroll_Bg->setScaleX(POSX());
    Scroll_Bg->setScaleY(POSY());
    Scroll_Bg->setVisible(false);
    addChild(Scroll_Bg, 6);
    BuildStrips();
    // Runs once while Page_No is 1, when the panel buttons and strips exist but Paint_Texture and
    // the Move_ sprites are still null, so Next_Tap must not rely on those in this call.
    Next_Tap();
    BuildTools();

    if (isIphone5) {
        FitToShape(this, Mackup_Bg);
        Panel_Layer->setPosition(Panel_Layer->position().x, CurrentShape().followEdge(0, -140));
        Scroll_PosY = 565;
    }
    return true;
}

void Mackup_view::BuildLook() {
    Size win = Director::instance().winSize();
    Mackup_Bg = MemberSprite("mackup_background.png", "Mackup_Bg");
    Mackup_Bg->setPosition(win.width / 2, win.height / 2);
    Mackup_Bg->setScaleX(POSX());
    Mackup_Bg->setScaleY(POSY());
    addChild(Mackup_Bg, 0);

    const struct {
        Sprite* Mackup_view::*member;
        LookLayerSpec spec;
    } layers[] = {
        {&Mackup_view::Char_EyeBack,
         {"Char_EyeBack", "Mackup_eyeback.png", nullptr, nullptr, true, 383.51f, 577.92f, 0}},
        {&Mackup_view::Mackup_Char,
         {"Mackup_Char", "Mackup_character.png", nullptr, nullptr, true, 385.03f, 429.66f, 0}},
        {&Mackup_view::Char_Hair,
         {"Char_Hair", "Mackup_char_hair%d.png", &Hair, nullptr, true, 374.54f, 529.51f, 5}},
        {&Mackup_view::Char_EyeBall,
         {"Char_EyeBall", "Mackup_char_eyeBall%d.png", &EyeBall, "Mackup_char_eyeBall_defolt.png",
          true, 384.59f, 567.33f, 2}},
        // Her shut and smiling eyes lie over the irises and under the liner and lashes, so
        // nothing she painted goes when she closes them; her rosy cheeks lie over the paint.
        {&Mackup_view::Char_Lids,
         {"Char_Lids", "Mackup_char_lids0.png", nullptr, nullptr, true, 384.59f, 567.33f, 2}},
        {&Mackup_view::Char_Cheeks,
         {"Char_Cheeks", "Mackup_char_cheeks.png", nullptr, nullptr, true, 384.05f, 460.56f, 2}},
        {&Mackup_view::Char_EyeLiner,
         {"Char_EyeLiner", "Mackup_char_eyeliner%d.png", &EyeLinar, "Mackup_char_eyeliner1.png",
          false, 384.59f, 571, 2}},
        {&Mackup_view::Char_EyeShadow,
         {"Char_EyeShadow", "Mackup_char_eyeshadow%d.png", &EyeShadow, "Mackup_char_eyeshadow8.png",
          false, 383.51f, 583.32f, 0}},
        {&Mackup_view::Char_EyeLash,
         {"Char_EyeLash", "Mackup_char_eyelash%d.png", &EyeLashe, nullptr, true, 385.03f, 577.49f,
          3}},
        {&Mackup_view::Char_EyeBrow,
         {"Char_EyeBrow", "Mackup_char_eyebrow%d.png", &EyeBro, nullptr, true, 387.08f, 617.9f, 2}},
        // Lips 8 is the girl's own mouth, so it shows from the start.
        {&Mackup_view::Char_Lips,
         {"Char_Lips", "Mackup_char_lips%d.png", &Lipstick, nullptr, true, 384.59f, 418.2f, 0}},
        {&Mackup_view::Char_Blusher,
         {"Char_Blusher", "Mackup_char_blusher%d.png", &Blusher, "Mackup_char_blusher1.png", false,
          384.05f, 460.56f, 0}},
        {&Mackup_view::Char_Earing,
         {"Char_Earing", "Mackup_char_earing%d.png", &Earing, "Mackup_char_earing1.png", false,
          385.03f, 400, 3}},
    };
    // Layers with equal z are drawn in the order they are added, so the row order counts: irises,
    // lids, cheeks and liner all sit at 2, and moving the irises' row below the lids would draw
    // open eyes over shut ones.
    for (const auto& layer : layers) this->*layer.member = AddLookLayer(*this, layer.spec);
    // Must follow the loop: BuildFace copies the sprite pointers, and GirlFace takes the irises'
    // position at its creation as the rest point to which it adds each gaze offset.
    BuildFace();
}

void Mackup_view::BuildFace() {
    GirlFace::Setup face;
    face.sprites = {Char_EyeBall, Char_Lids, Char_Cheeks};
    // GirlFace calls this on each update while an expression shows, so EyeShadow is read afresh
    // and a new shadow soon reaches the lids. A smile with EyeShadow 3 uses number 3 of the smile
    // pictures; a value outside 1 to 10 falls back to number 0.
    face.pictures = [](Expression e) {
        const char* pattern = e == Expression::Smile || e == Expression::Giggle
                                  ? "Mackup_char_smile%d.png"
                                  : "Mackup_char_lids%d.png";
        // The lids carry the eye shadow she wears.
        return ItemImage(pattern, EyeShadow >= 1 && EyeShadow <= 10 ? EyeShadow : 0);
    };
    // Her gaze is measured from this point, not from the irises' own rest at 384.59, 567.33, so
    // changing it turns her eyes without moving that rest.
    face.eyesCentre = DesignPos(389, 583);
    face.layout = {POSX(), POSY()};
    // Gaze uses the full reach only from 220 design units away. A point 110 units straight to the
    // right gives half of it, 11 * 110 / 220 = 5.5, and GirlFace then moves the irises by 5.5 *
    // POSX().
    face.reach = {11, 4};  // the irises (radius 27) stay inside the whites (44 by 34)
    face.blinkSeed = Random32();
    Girl_Face = GirlFace::create(std::move(face));
    // Keep it a direct child of this layer: PoseForPhoto, given this screen, looks no deeper than
    // the screen's own children for a face whose overlays it should hide.
    if (Girl_Face) addChild(Girl_Face, 0);
}

std::vector<const Node*> Mackup_view::PanelControls() const {
    return {Btn_Next,           Btn_Prev,       Panel_Hair,     Panel_Eye,       Panel_Blusher,
            Panel_BlusherBrush, Panel_EyeBrow,  Panel_EyeLiner, Panel_EyeShadow, Panel_ShadowBrush,
            Panel_EyeLash1,     Panel_EyeLash2, Panel_Lipstick, Panel_Earing};
}

// Panel_Layer has to exist already. The button is its child, so it moves with the panel, and its
// position is a panel point that needs PanelToLayer before it is compared with points of this
// layer.
Sprite* Mackup_view::PanelButton(const char* file, const char* member, float x, float y) {
    Sprite* button = MemberSprite(file, member);
    button->setPosition(DesignPos(x, y));
    button->setScaleX(POSX());
    button->setScaleY(POSY());
    Panel_Layer->addChild(button, 15);
    return button;
}

void Mackup_view::BuildPanel() {
    Panel_Layer = Layer::create();
    Panel_Layer->setName("Panel_Layer");
    addChild(Panel_Layer, 20);
    Panel_Bg = MemberSprite("panel.png", "Panel_Bg");
    Panel_Bg->setPosition(DesignPos(383.51f, 130));
    Panel_Bg->setScaleX(POSX());
    Panel_Bg->setScaleY(POSY());
    Panel_Layer->addChild(Panel_Bg, 0);
    Btn_Next = PanelButton("Btn_Next.png", "Btn_Next", 725.42f, 188.03f);
    Btn_Prev = PanelButton("Btn_Prev.png", "Btn_Prev", 44.09f, 188.03f);
    Btn_Prev->setOpacity(150);

    Panel_Hair = PanelButton("mackup_panel_hair.png", "Panel_Hair", 189.43f, 184.14f);
    Panel_Eye = PanelButton("mackup_panel_eye.png", "Panel_Eye", 360, 192.57f);
    Panel_Blusher = PanelButton("mackup_panel_blusher.png", "Panel_Blusher", 568.73f, 191.17f);
    Panel_BlusherBrush =
        PanelButton("mackup_panel_blusherbrush.png", "Panel_BlusherBrush", 648.05f, 240.02f);
    Panel_EyeBrow = PanelButton("mackup_panel_eyebrow1.png", "Panel_EyeBrow", 147.94f, 234.93f);
    Panel_EyeShadow = PanelButton("mackup_panel_eyeshadow.png", "Panel_EyeShadow", 347.1f, 181.11f);
    Panel_ShadowBrush =
        PanelButton("mackup_panel_shadow brush.png", "Panel_ShadowBrush", 409.02f, 215.91f);
    Panel_EyeLiner = PanelButton("mackup_panel_eyeliner.png", "Panel_EyeLiner", 622.66f, 244.01f);
    // Same spot as Panel_EyeBrow, as buttons of different pages share the panel's space; the two
    // would cover each other if both were shown.
    Panel_EyeLash1 = PanelButton("mackup_panel_eyelash1.png", "Panel_EyeLash1", 147.94f, 234.93f);
    Panel_EyeLash2 = PanelButton("mackup_panel_eyelash2.png", "Panel_EyeLash2", 208.88f, 234.93f);
    Panel_Earing = PanelButton("mackup_panel_earing.png", "Panel_Earing", 380, 226.93f);
    Panel_Lipstick = PanelButton("mackup_panel_lipstick.png", "Panel_Lipstick", 613.09f, 218.07f);
}

void Mackup_view::BuildStrips() {
    auto handler = static_cast<SEL_CallFuncN>(&Mackup_view::leftScrollTouchHandler);
    for (size_t i = 0; i < Item_Scroll.size(); ++i)
        Item_Scroll[i] = AddItemStrip(*this, handler, "Item_Scroll" + std::to_string(i + 1));
    for (size_t i = 0; i < Item_Scroll.size(); ++i) {
        // Strips and kMakeupCategories are matched by index alone, so both must keep one order,
        // with lipstick at 8.
        const MakeupCategory& c = kMakeupCategories[i];
        bool lipstick = i == 8;
        // Each strip gets its own hundred: 100 for index 0, 300 for index 2, 900 for the lipstick.
        StripCells cells{c.cells, 100 * static_cast<int>(i + 1), c.items,
                         lipstick ? 30 * POSX() : 0.0f, std::nullopt};
        // Empty and 0 differ here: noneDx stays empty for a category without a none cell, while 0
        // means there is one and it is not shifted.
        if (c.hasNone) cells.noneDx = lipstick ? 20.0f : 0.0f;
        AddCells(*Item_Scroll[i], cells);
    }
}

void Mackup_view::BuildTools() {
    Size win = Director::instance().winSize();
    Paint_Texture =
        RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    Paint_Texture->setName("Paint_Texture");
    Paint_Texture->setPosition(win.width / 2, win.height / 2);
    // At z 1 the paint lies over the layers at 0, such as the skin, eye shadow, lips and blusher,
    // and under the irises, liner and lashes at 2 and 3.
    addChild(Paint_Texture, 1);

    const struct {
        Sprite* Mackup_view::*member;
        const char* file;
        const char* name;
    } tools[] = {{&Mackup_view::Move_BlusherBrush, "Move_blusherbrush.png", "Move_BlusherBrush"},
                 {&Mackup_view::Move_ShadowBrush, "Move_shadow_brush.png", "Move_ShadowBrush"},
                 {&Mackup_view::Move_Lipstick, "Move_lipstick.png", "Move_Lipstick"}};
    for (const auto& tool : tools) {
        Sprite* s = MemberSprite(tool.file, tool.name);
        s->setScaleX(POSX());
        // Zero height keeps a tool from being seen wherever it stands, so picking it up has to
        // restore the Y scale as well as the position.
        s->setScaleY(0);
        s->setPosition(-100, -100);
        addChild(s, 50);
        this->*tool.member = s;
    }
    Erase_Brush = MemberSprite("Brush_1.png", "Erase_Brush");
    Erase_Brush->setScale(MeanScale());
    Erase_Brush->setPosition(-100, -100);
    addChild(Erase_Brush, -1000);
    // Needs both the texture and the brush, so it comes after they are made; until here Painter is
    // only default-constructed.
    Painter = SnapshotEraser(Paint_Texture, Erase_Brush);
    // Once the entrance is over and its pictures are here, not in the frame the screen is built.
    scheduleOnce(&Mackup_view::WarmUpPainter, 1.0f);
}

// Scheduled a single time, so if pictures are still loading at that moment the warm-up is skipped
// and not tried again from here.
void Mackup_view::WarmUpPainter() {
    if (!Director::instance().textureCache().loading()) Painter.warmUp();
}

void Mackup_view::SetTouch() {
    // Whatever finger was followed may have lifted while nobody listened.
    Finger.reset();
    setTouchEnabled(true);
}

void Mackup_view::keyBackClicked() { LeaveToSelection(*this); }
