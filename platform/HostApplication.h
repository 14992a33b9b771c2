#pragma once

#include "engine/director/Application.h"

namespace platform {

// The engine's application class with the six requests to the host activity. The game's
// application object derives from it; the one made by the native entry is `shared()`.
class HostApplication : public engine::Application {
public:
    HostApplication();
    ~HostApplication() override;
    static HostApplication* shared();

    void ShowFullAd();
    void ShowBannerAd();
    void HideBannerAd();
    void ExitPopUp();
    void MoreApps();
    void ShowShareDailog();
    // Whether the host can show a more-apps page; said once in the log, either way.
    bool HasStore();

private:
    bool storeNamed_ = false;
};

}  // namespace platform
