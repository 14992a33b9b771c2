#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/ItemStrips.h"
#include "game/OneFinger.h"

class GirlFace;
class SettingPannel;

// The dress-up activity: the whole girl, her face as the makeup left it and her clothes, two
// pages of category buttons on a panel that slides away, and nine item strips.
//
// Where to look: the build in DressUp_View.cpp, the look layers and the clothing rule in
// DressUpLook.cpp, touches, the arrow and the pages in DressUpPanel.cpp, strip taps and the
// praise voice in DressUpItems.cpp, the category table in DressUpCatalog.*.
class DressUp_View : public engine::Layer {
public:
    static engine::Scene* scene();
    // Everything on the panel a finger may tap; each takes touches in its touch area.
    std::vector<const engine::Node*> PanelControls() const;
    static DressUp_View* create();
    bool init() override;

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void touchesCancelled(const engine::TouchSet& touches) override;
    void keyBackClicked() override;

    void leftScrollTouchHandler(engine::Node* cell);
    void PrevMove();
    void NextMove();
    void SetObject();
    void playVoice();
    void setVoice();

    engine::Vec2 Panel_Point;
    engine::Vec2 Touch_Point;
    int Page_First = 1;
    int Select_Tag = 0;
    engine::Layer* Panel_Layer = nullptr;
    engine::Sprite* Panel_Bg = nullptr;
    std::array<engine::Sprite*, 9> Category_Btn{};
    engine::Sprite* Btn_Next = nullptr;
    engine::Sprite* Btn_Prev = nullptr;
    engine::Sprite* DressUp_Bg = nullptr;
    ItemStripSet Item_Scroll{};
    engine::Sprite* Scroll_Bg = nullptr;
    engine::Sprite* DressUp_Char = nullptr;
    engine::Sprite* Char_EyeBack = nullptr;
    engine::Sprite* Char_EyeBall = nullptr;
    engine::Sprite* Char_Hair = nullptr;
    engine::Sprite* Char_EyeLash = nullptr;
    engine::Sprite* Char_Blusher = nullptr;
    engine::Sprite* Char_Lips = nullptr;
    engine::Sprite* Char_EyeLiner = nullptr;
    engine::Sprite* Char_EyeShadow = nullptr;
    engine::Sprite* Char_EyeBrow = nullptr;
    engine::Sprite* Char_Top = nullptr;
    engine::Sprite* Char_Bottom = nullptr;
    engine::Sprite* Char_FullDress = nullptr;
    engine::Sprite* Char_EyeMask = nullptr;
    engine::Sprite* Char_Necklace = nullptr;
    engine::Sprite* Char_Shoes = nullptr;
    engine::Sprite* Char_Stocking = nullptr;
    engine::Sprite* Char_Earing = nullptr;
    engine::Sprite* Panel_Part = nullptr;
    engine::Sprite* Panel_Arrow = nullptr;
    engine::Layer* Char_Layer = nullptr;
    // Her own answers over the look: shut or smiling eyes, rosy cheeks, and what drives them.
    engine::Sprite* Char_Lids = nullptr;
    engine::Sprite* Char_Cheeks = nullptr;
    GirlFace* Girl_Face = nullptr;
    SettingPannel* Setting_Pannel = nullptr;
    unsigned Voice_Id = 0;

private:
    // Build steps.
    void BuildLook();
    void BuildPanel();
    void BuildStrips();
    void TurnGirlNowAndThen();
    void BuildFace();

    // The panel.
    void TapArrow();
    bool TapPageButton(engine::Sprite* button, engine::Sprite* other);
    void OpenCategory(int k);
    bool PageAtRest() const;
    void ParkAllStrips();
    // A category button's slide in or out of the panel, told apart from its tap bounce.
    static void Slide(engine::Sprite* button, engine::Action* slide);

    // Items.
    std::optional<engine::Vec2> TargetOf(int tag) const;
    void WearClothes(int k, int n);
    bool WholeOutfitOn() const;
    void AnswerChoice(int k);

    OneFinger Finger;
};
