/*
 * Passes the game's requests on by method name through callHost, which picks the Java host class
 * or the installed host services. Constructing an application registers it as the object shared()
 * returns, so callers reach it without holding a pointer. Sharing a photo takes one of two routes,
 * depending on whether a Java virtual machine is set.
 */
#include "platform/HostApplication.h"

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "platform/HostBridge.h"
#include "platform/HostServices.h"

namespace platform {

namespace {
HostApplication*& current() {
    static HostApplication* app = nullptr;
    return app;
}
}  // namespace

HostApplication::HostApplication() { current() = this; }
HostApplication::~HostApplication() {
    // With two objects alive the later one is registered; destroying the earlier must not
    // unregister it.
    if (current() == this) current() = nullptr;
}
HostApplication* HostApplication::shared() { return current(); }

// A request the host could not take has been logged already; the others are named once.
void HostApplication::ShowFullAd() {
    if (callHost("showFullAd")) engine::log("host request: full-screen advertisement");
}
void HostApplication::ShowBannerAd() { callHost("showBanner"); }
void HostApplication::HideBannerAd() { callHost("hideBanner"); }
void HostApplication::ExitPopUp() {
    if (callHost("showExitDialog")) engine::log("host request: exit dialog");
}
void HostApplication::MoreApps() {
    if (callHost("moreApps")) engine::log("host request: more apps");
}
bool HostApplication::HasStore() {
    bool store = hostHasStore();
    // The flag limits only the log line; the host is asked again on every call.
    if (!storeNamed_)
        engine::log(store ? "host: app store there, more-apps button shown"
                          : "host: no app store, more-apps button hidden");
    storeNamed_ = true;
    return store;
}
bool HostApplication::CanSharePicture() const {
    if (javaVM()) return true;
    return hostServices() && hostServices()->sharesPictures();
}

void HostApplication::SharePicture(const std::string& path) {
    if (!javaVM()) {
        // Without services, or when they share no pictures, the request ends here silently.
        if (HostServices* services = hostServices(); services && services->sharesPictures())
            services->sharePicture(path);
        return;
    }
    const engine::FileSystem& files = engine::Director::instance().files();
    auto bytes = engine::FileSystem::readFile(path);
    auto why = bytes ? engine::FileSystem::writeFileWhole(files.writablePath("Image_Save.png"),
                                                          bytes->data(), bytes->size())
                     : std::optional<std::string>("the photo is not there");
    // The share request carries no path, so going on after a failed copy could offer an older
    // Image_Save.png in place of this photo.
    if (why) {
        engine::log("host: photo not shared: %s", why->c_str());
        return;
    }
    files.notifyWritten("Image_Save.png");
    ShowShareDailog();
}

void HostApplication::ShowShareDailog() {
    if (callHost("ShowShareDailog")) engine::log("host request: share Image_Save.png");
}

}  // namespace platform
