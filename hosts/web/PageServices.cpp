#include "hosts/web/PageServices.h"

#include "engine/base/Log.h"

extern "C" {
void salon_page_exit_dialog();
void salon_page_message(const char* text);
int salon_page_share(const char* path, const char* name);
}

namespace web {

PageServices::PageServices(std::string writableDir, platform::HostServices* forward)
    : writableDir_(std::move(writableDir)), forward_(forward) {}

void PageServices::request(const std::string& method) {
    if (forward_) forward_->request(method);
    if (method == "showExitDialog") {
        salon_page_exit_dialog();
    } else if (method == "ShowShareDailog") {
        share();
    } else if (method == "showFullAd" || method == "moreApps" || method == "showBanner" ||
               method == "hideBanner") {
        engine::log("web: '%s' ignored (no advertising or app store in the page)", method.c_str());
    } else {
        engine::warn("web: unknown host request '%s'", method.c_str());
    }
}

void PageServices::share() {
    const char* name = "Image_Save.png";
    std::string saved = writableDir_ + "/" + name;
    if (!salon_page_share(saved.c_str(), name)) {
        engine::warn("web: no saved picture at '%s' to share", saved.c_str());
        salon_page_message("Your picture could not be saved, so there is none to share.");
    }
}

}  // namespace web
