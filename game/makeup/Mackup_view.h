#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/ItemStrips.h"
#include "game/OneFinger.h"
#include "widgets/SnapshotEraser.h"

class GirlFace;
class SettingPannel;
struct MakeupTool;

// The makeup activity: the girl's face in stacked look layers, three pages of category
// buttons, nine item strips and three tools painted onto the face by reveal.
//
// Where to look: the build in Mackup_view.cpp, pages and category buttons in
// MakeupPages.cpp, strip taps and applying an item in MakeupItems.cpp, touches and painting
// in MakeupTouch.cpp, the tables of categories and tools in MakeupCatalog.*.
class Mackup_view : public engine::Layer {
public:
    static engine::Scene* scene();
    // Everything on the panel a finger may tap; each takes touches in its touch area.
    std::vector<const engine::Node*> PanelControls() const;
    static Mackup_view* create();
    bool init() override;

    void SetTouch();
    void WarmUpPainter();
    void Next_Tap();
    void Prev_Tap();
    void StopEffect();
    void leftScrollTouchHandler(engine::Node* sender);
    void SetObject();
    void Photo_Inti();

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void touchesCancelled(const engine::TouchSet& touches) override;
    void keyBackClicked() override;

    engine::Vec2 Touch_Point;
    float Scroll_PosY = 565;
    engine::Sprite* Mackup_Bg = nullptr;
    engine::Vec2 Panel_Point;
    engine::Layer* Panel_Layer = nullptr;
    int Page_No = 1;
    int Select_Tag = 0;
    SettingPannel* Setting_Pannel = nullptr;
    engine::Sprite* Panel_Bg = nullptr;
    engine::Sprite* Scroll_Bg = nullptr;
    engine::Sprite* Btn_Next = nullptr;
    engine::Sprite* Btn_Prev = nullptr;
    engine::Sprite* Mackup_Char = nullptr;
    engine::Sprite* Char_EyeBack = nullptr;
    engine::Sprite* Char_EyeLash = nullptr;
    engine::Sprite* Char_EyeBall = nullptr;
    engine::Sprite* Char_EyeBrow = nullptr;
    engine::Sprite* Char_EyeShadow = nullptr;
    engine::Sprite* Char_EyeLiner = nullptr;
    engine::Sprite* Char_Lips = nullptr;
    engine::Sprite* Char_Hair = nullptr;
    engine::Sprite* Char_Blusher = nullptr;
    engine::Sprite* Char_Earing = nullptr;
    // Her own answers over the look: shut or smiling eyes, rosy cheeks, and what drives them.
    engine::Sprite* Char_Lids = nullptr;
    engine::Sprite* Char_Cheeks = nullptr;
    GirlFace* Girl_Face = nullptr;
    engine::Sprite* Panel_Hair = nullptr;
    engine::Sprite* Panel_Eye = nullptr;
    engine::Sprite* Panel_Blusher = nullptr;
    engine::Sprite* Panel_BlusherBrush = nullptr;
    engine::Sprite* Panel_EyeBrow = nullptr;
    engine::Sprite* Panel_EyeLiner = nullptr;
    engine::Sprite* Panel_EyeShadow = nullptr;
    engine::Sprite* Panel_ShadowBrush = nullptr;
    engine::Sprite* Panel_EyeLash1 = nullptr;
    engine::Sprite* Panel_EyeLash2 = nullptr;
    engine::Sprite* Panel_Lipstick = nullptr;
    engine::Sprite* Panel_Earing = nullptr;
    engine::Sprite* Move_BlusherBrush = nullptr;
    engine::Sprite* Move_ShadowBrush = nullptr;
    engine::Sprite* Move_Lipstick = nullptr;
    engine::RenderTexture* Paint_Texture = nullptr;
    int Tool_No = 0;
    engine::Sprite* Erase_Brush = nullptr;
    ItemStripSet Item_Scroll{};

private:
    // Build steps.
    void BuildLook();
    void BuildPanel();
    void BuildStrips();
    void BuildTools();
    void BuildFace();
    engine::Sprite* PanelButton(const char* file, const char* member, float x, float y);

    // Pages and categories.
    void PanelTap();
    void PageForward();
    void PageBack();
    void ShowPage(float fromX);
    void SlidePageOut();
    void OpenCategory(int category);
    void DisarmTool(engine::Sprite* button);

    // Items.
    std::optional<engine::Vec2> SparkleTarget(int tag);
    void ArmTool(engine::Sprite* button);
    void ChooseColour(bool none, int& look, int offValue, engine::Sprite* layer,
                      engine::Sprite* button);

    // Touch and painting.
    const MakeupTool* ToolInHand() const;
    void TakeTouchPoints(const engine::Touch& touch);
    void PickUpTool();
    void Paint(const engine::Touch& touch);
    void PutToolBack();
    void SmileAtIt();
    void StopListening();
    // A point of the panel as a point of this layer.
    engine::Vec2 PanelToLayer(engine::Vec2 panelPoint) const;

    SnapshotEraser Painter;
    OneFinger Finger;
};
