/*
 * Turns the game's requests into `callHost` calls by method name, and logs the less frequent ones
 * when the host took them. The latest object constructed is the one `shared()` returns, and null
 * comes back when there is none.
 */
#include "platform/HostApplication.h"

#include "engine/base/Log.h"
#include "platform/HostBridge.h"

namespace platform {

namespace {
HostApplication*& current() {
    static HostApplication* app = nullptr;
    return app;
}
}  // namespace

HostApplication::HostApplication() { current() = this; }
HostApplication::~HostApplication() {
    // An object replaced by a later one must not clear the later one's registration.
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
    // The host is asked on each call; the flag holds back only the log line after the first
    // answer.
    if (!storeNamed_)
        engine::log(store ? "host: app store there, more-apps button shown"
                          : "host: no app store, more-apps button hidden");
    storeNamed_ = true;
    return store;
}
void HostApplication::ShowShareDailog() {
    if (callHost("ShowShareDailog")) engine::log("host request: share Image_Save.png");
}

}  // namespace platform
