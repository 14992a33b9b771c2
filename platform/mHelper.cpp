#include "platform/mHelper.h"

#include "platform/HostApplication.h"

namespace {
// Without an application object (a test of a lone screen) there is nobody to ask.
platform::HostApplication* app() { return platform::HostApplication::shared(); }
}  // namespace

void mHelper::MoreApps() {
    if (app()) app()->MoreApps();
}
bool mHelper::HasMoreApps() { return app() && app()->HasStore(); }
void mHelper::shareImage() {
    if (app()) app()->ShowShareDailog();
}
bool mHelper::CanSharePhoto() { return app() && app()->CanSharePicture(); }
void mHelper::sharePhoto(const std::string& path) {
    if (app()) app()->SharePicture(path);
}
void mHelper::saveImageToCameraRoll() {
    if (app()) app()->ShowShareDailog();
}
void mHelper::showFullScreenAd() {
    if (app()) app()->ShowFullAd();
}
