/*
 * Declares a layer that answers touches and the back key and holds its pictures as plain Sprite
 * pointers. The title screen reaches it through scene(), whose result MainScreen::GoToLevel hands
 * to the director as the next running scene.
 */
#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

// The activity selection screen: three buildings to enter, swinging sign boards, two
// children, swaying trees and a home button.
class Level_Screen : public engine::Layer {
public:
    static engine::Scene* scene();
    static Level_Screen* create();
    bool init() override;
    void Action();
    void GoTOPlay();

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void keyBackClicked() override;

    engine::Vec2 Touch_Point;
    // This pointer and the sprite pointers below stay null until assigned, so code that reads them
    // has to run after the sprites are made.
    engine::Sprite* Level_Bg = nullptr;
    engine::Sprite* Spa_Home = nullptr;
    engine::Sprite* Makeup_Home = nullptr;
    engine::Sprite* Dress_Home = nullptr;
    engine::Sprite* Spa_Board = nullptr;
    engine::Sprite* Makeup_Board = nullptr;
    engine::Sprite* Dress_Board = nullptr;
    engine::Sprite* Girl_Sprite = nullptr;
    engine::Sprite* Boy_Sprite = nullptr;
    engine::Sprite* Home_Btn = nullptr;
    engine::Sprite* Tree_1 = nullptr;
    engine::Sprite* Tree_2 = nullptr;
    engine::Sprite* Tree_3 = nullptr;
    engine::Sprite* Tree_4 = nullptr;
    engine::Sprite* Tree_5 = nullptr;
    engine::Sprite* Tree_6 = nullptr;
    // Each new layer object starts again at 0.
    int Selected_Play = 0;

private:
    engine::Sprite* Place(const std::string& file, const char* member, float x, float y,
                          engine::Vec2 anchor);
    void Choose(int choice);
};
