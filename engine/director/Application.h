#pragma once

namespace engine {

// The game's side of the lifecycle; the host calls it through the director's frame loop.
class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Runs the launch; the frame loop itself belongs to the host.
    int run() { return applicationDidFinishLaunching() ? 0 : 1; }
};

}  // namespace engine
