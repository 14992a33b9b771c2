/*
 * Pairs the class name of a screen with a function that builds its scene, so that a test can loop
 * over the screens and hand each result to the director.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/Level_Screen.h"
#include "game/MainScreen.h"
#include "game/SplashScreen.h"
#include "game/dressup/DressUp_View.h"
#include "game/makeup/Mackup_view.h"
#include "game/spa/Spa_View.h"

// Every screen of the game by its class name, with a way to build its scene.
inline const std::vector<std::pair<std::string, std::function<engine::Scene*()>>>& AllScreens() {
    // Built on the first call and shared by later ones. It holds functions rather than scenes, so
    // no screen exists until a test calls one.
    static const std::vector<std::pair<std::string, std::function<engine::Scene*()>>> screens = {
        {"SplashScreen", [] { return SplashScreen::scene(); }},
        {"MainScreen", [] { return MainScreen::scene(); }},
        {"Level_Screen", [] { return Level_Screen::scene(); }},
        {"Spa_View", [] { return Spa_View::scene(); }},
        {"Mackup_view", [] { return Mackup_view::scene(); }},
        {"DressUp_View", [] { return DressUp_View::scene(); }}};
    return screens;
}
