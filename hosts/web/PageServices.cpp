#include "hosts/web/PageServices.h"

#include "engine/base/Log.h"

extern "C" {
void salon_page_exit_dialog();
void salon_page_message(const char* text);
int salon_page_share(const char* path, const char* name);
}

namespace {
// What the parent's device calls the photo.
constexpr const char* kSharedName = "Beauty Salon photo.png";
}  // namespace

namespace web {

PageServices::PageServices(platform::HostServices* forward) : forward_(forward) {}

void PageServices::request(const std::string& method) {
    if (forward_) forward_->request(method);
    if (method == "showExitDialog") {
        salon_page_exit_dialog();
    } else if (method == "ShowShareDailog") {
        // The picture is saved with her album; the sheet is offered from the album, behind
        // the grown-ups' question, never at the moment of the photo.
        engine::log("web: the picture is in her album, nothing leaves the page now");
    } else if (method == "showFullAd" || method == "moreApps" || method == "showBanner" ||
               method == "hideBanner") {
        engine::log("web: '%s' ignored (no advertising or app store in the page)", method.c_str());
    } else {
        engine::warn("web: unknown host request '%s'", method.c_str());
    }
}

void PageServices::sharePicture(const std::string& path) {
    if (!salon_page_share(path.c_str(), kSharedName)) {
        engine::warn("web: no photo at '%s' to share", path.c_str());
        salon_page_message("The photo could not be read, so there is none to share.");
    }
}

}  // namespace web
