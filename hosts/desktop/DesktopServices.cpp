#include "hosts/desktop/DesktopServices.h"

#include <filesystem>

#include "engine/base/Log.h"

namespace desktop {

namespace {
constexpr int kQuit = 0;
constexpr int kStay = 1;
}  // namespace

DesktopServices::DesktopServices(std::string title, std::string writableDir,
                                 DialogPresenter dialogs, std::function<void()> quit,
                                 platform::HostServices* forward)
    : title_(std::move(title)),
      writableDir_(std::move(writableDir)),
      dialogs_(std::move(dialogs)),
      quit_(std::move(quit)),
      forward_(forward) {}

void DesktopServices::request(const std::string& method) {
    if (forward_) forward_->request(method);
    if (method == "showExitDialog") {
        Dialog d{title_, "Do you want to quit the game?", {"Quit", "Stay"}, kStay};
        if (dialogs_(d) == kQuit && quit_) quit_();
    } else if (method == "ShowShareDailog") {
        std::error_code ec;
        auto path =
            std::filesystem::absolute(std::filesystem::path(writableDir_) / "Image_Save.png", ec);
        dialogs_(
            {title_, "Your picture is saved as\n" + path.lexically_normal().string(), {"OK"}, 0});
    } else if (method == "showFullAd" || method == "moreApps" || method == "showBanner" ||
               method == "hideBanner") {
        engine::log("desktop: '%s' ignored (no advertising or app store on the desktop)",
                    method.c_str());
    } else {
        engine::log("desktop: unknown host request '%s'", method.c_str());
    }
}

}  // namespace desktop
