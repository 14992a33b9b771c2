#pragma once

#include "platform/HostApplication.h"

// The application object: the launch sequence and the background/foreground callbacks.
class AppDelegate : public platform::HostApplication {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
