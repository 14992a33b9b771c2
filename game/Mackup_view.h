#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The makeup activity. The back key returns to the activity selection screen.
class Mackup_view : public engine::Layer {
public:
    static engine::Scene* scene();
    static Mackup_view* create();
    bool init() override;
    void keyBackClicked() override;
};
