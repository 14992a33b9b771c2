#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class SettingPannel;

// The makeup activity. The back key returns to the activity selection screen.
class Mackup_view : public engine::Layer {
public:
    static engine::Scene* scene();
    static Mackup_view* create();
    bool init() override;
    void keyBackClicked() override;

    engine::Vec2 Touch_Point;
    engine::Sprite* Mackup_Bg = nullptr;
    SettingPannel* Setting_Pannel = nullptr;
};
