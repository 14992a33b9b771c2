#pragma once

namespace engine {
class Application;
}

// The native initialisation: the first call creates the application object and runs it;
// every later call restores the graphics state after the host made a new context.
void NativeInit(int width, int height);
engine::Application* NativeApplication();
// Frees the application object and resets the globals (tests run many games per process).
void NativeShutdown();
