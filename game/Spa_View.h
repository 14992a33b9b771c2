#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class SettingPannel;

// The spa treatment. The back key returns to the activity selection screen.
class Spa_View : public engine::Layer {
public:
    static engine::Scene* scene();
    static Spa_View* create();
    bool init() override;
    void keyBackClicked() override;

    engine::Vec2 Touch_Point;
    engine::Sprite* Spa_Bg = nullptr;
    SettingPannel* Spa_Setting = nullptr;
};
