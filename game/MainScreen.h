#pragma once

#include <array>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class GirlFace;

// The title screen: three playful characters, a bouncing title and a more-apps button.
class MainScreen : public engine::Layer {
public:
    static engine::Scene* scene();
    static MainScreen* create();
    static void ResetSpa();
    bool init() override;
    void GoToLevel();
    void GoToMore();

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void keyBackClicked() override;

    engine::Vec2 Touch_Point;
    engine::Sprite* Main_Bg = nullptr;
    engine::Sprite* Main_Char1 = nullptr;
    engine::Sprite* Main_Char2 = nullptr;
    engine::Sprite* Main_Char3 = nullptr;
    engine::Sprite* Main_Shadow1 = nullptr;
    engine::Sprite* Main_Shadow2 = nullptr;
    engine::Sprite* Main_Shadow3 = nullptr;
    engine::Sprite* Main_Title = nullptr;
    engine::Sprite* More_Btn = nullptr;
    engine::Sprite* Main_Anim = nullptr;
    // Beyond the title screen's own buttons: her photo album.
    engine::Sprite* Album_Btn = nullptr;
    void GoToAlbum();
    // Each girl's own blinks and giggle, over her picture.
    std::array<GirlFace*, 3> Girl_Faces{};

private:
    void BuildGirlFaces();
    void Giggle();
    engine::Sprite* Place(const char* file, const char* member, float x, float y,
                          engine::Vec2 anchor, int z);
};
