#include "hosts/demo/StripDemo.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "widgets/ScreenLayout.h"
#include "widgets/VEScrollView.h"

namespace {

using namespace engine;

class StripDemoLayer : public Layer {
public:
    static StripDemoLayer* create() { return initialized(new StripDemoLayer()); }

    bool init() override {
        if (!Layer::init()) return false;
        // The game's launch sets it; the strip reads it when it is made.
        isIphone5 = true;
        // Stretched against the squeeze below, as the activity screens stretch their backgrounds.
        LayerColor* background = LayerColor::create({255, 228, 240, 255});
        background->setScaleY(1.35f);
        addChild(background, -1);

        Sprite* backdrop = Sprite::create("mackup_panel.png");
        backdrop->setName("Scroll_Bg");
        backdrop->setPosition(DesignPos(711.48f, 630.87f));
        backdrop->setScaleX(POSX());
        backdrop->setScaleY(POSY());
        addChild(backdrop, 6);

        VEScrollView* strip = VEScrollView::create();
        strip->setName("Item_Scroll2");
        strip->setIphone5Offset({0, 100});
        // Where the makeup screen opens its lipstick strip: at the other strips' x of 685 the bar,
        // 6 inside the window's right edge, would sit past the screen's edge.
        strip->setPosition(DesignPos(665, 565));
        strip->setViewSize({200 * POSX(), 350 * POSY()});
        strip->m_nScrollType = VEScrollView::kVertical;
        strip->m_pTarget = this;
        strip->m_pfnSelector = static_cast<SEL_CallFuncN>(&StripDemoLayer::cellTapped);
        addChild(strip, 10);
        // The eye colours and the none cell, tagged and placed as the makeup screen does.
        for (int item = 1; item <= 11; ++item) {
            char file[64];
            if (item <= 10) {
                std::snprintf(file, sizeof file, "Mackup_grid_eyeBall%d.png", item);
            } else {
                std::snprintf(file, sizeof file, "Non_Button.png");
            }
            Sprite* cell = Sprite::create(file);
            cell->setTag(200 + item);
            cell->setScaleX(POSX());
            cell->setScaleY(POSY());
            Size s = cell->contentSize();
            cell->setPosition(s.width / 2, s.height / 2);
            strip->addCell(cell);
        }
        // The tall-screen squeeze of every activity layer.
        setScaleY(0.75f);
        return true;
    }

    void cellTapped(Node* cell) {
        log("strip demo: tapped cell %d", cell->tag());
        Director::instance().audio().playEffect("tap.mp3");
    }
};

}  // namespace

Scene* StripDemoScene() {
    Scene* scene = Scene::create();
    if (StripDemoLayer* layer = StripDemoLayer::create()) scene->addChild(layer);
    return scene;
}
