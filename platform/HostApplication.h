#pragma once

#include <string>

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
    // Whether a photo of the album can be shared here, and sharing it: the Android host
    // shares "Image_Save.png", so the photo is copied there first; a host of other services
    // takes the file itself.
    bool CanSharePicture() const;
    void SharePicture(const std::string& path);

private:
    bool storeNamed_ = false;
};

}  // namespace platform
