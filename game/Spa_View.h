#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The spa treatment. The back key returns to the activity selection screen.
class Spa_View : public engine::Layer {
public:
    static engine::Scene* scene();
    static Spa_View* create();
    bool init() override;
    void keyBackClicked() override;
};
