#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Application;
class Node;
}  // namespace engine

namespace host {

// What a host needs from the library it runs. The game (or the engine demo) links one in.
struct GameEntry {
    // The native initialisation the Android host calls when its surface is created.
    void (*nativeInit)(int width, int height);
    engine::Application* (*application)();
    // Frees the application object (tests start many in one process).
    void (*shutdown)();
    // The look globals as a JSON object, for the trace's scene events ("{}" when none).
    std::string (*lookJson)();
    const char* title;
    // A window point a script took on a surface of `scriptShape` (pixels), aimed at what it
    // touched there on the surface the game is laid out for now (null: points stay as given).
    engine::Vec2 (*aimScriptPoint)(engine::Vec2 point, engine::Size scriptShape) = nullptr;
    // Whether a node shows its children only inside its own box (a scrolling strip), for
    // the scripts that touch a thing by name (null: none does).
    bool (*clipsChildren)(const engine::Node& node) = nullptr;
    // The device's languages, most wanted first, and one forced over them (empty: none);
    // told before the game starts (null: the game has one language).
    void (*setLanguages)(const std::vector<std::string>& preferred,
                         const std::string& forced) = nullptr;
};

GameEntry gameEntry();

}  // namespace host
