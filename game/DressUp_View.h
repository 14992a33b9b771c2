#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The dress-up activity. The back key returns to the activity selection screen.
class DressUp_View : public engine::Layer {
public:
    static engine::Scene* scene();
    static DressUp_View* create();
    bool init() override;
    void keyBackClicked() override;
};
