#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

// The first screen: one centred picture for 1.5 s, then the main menu.
class SplashScreen : public engine::Layer {
public:
    static engine::Scene* scene();
    static SplashScreen* create();
    bool init() override;
    void OpenLevel();

    engine::Size Win_Size;
    engine::Sprite* Splash_Image = nullptr;
};
