#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class SettingPannel;

// The dress-up activity. The back key returns to the activity selection screen.
class DressUp_View : public engine::Layer {
public:
    static engine::Scene* scene();
    static DressUp_View* create();
    bool init() override;
    void keyBackClicked() override;

    engine::Vec2 Touch_Point;
    engine::Sprite* DressUp_Bg = nullptr;
    SettingPannel* Setting_Pannel = nullptr;
};
