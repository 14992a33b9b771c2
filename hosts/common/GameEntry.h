#pragma once

#include <string>

namespace engine {
class Application;
}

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
};

GameEntry gameEntry();

}  // namespace host
