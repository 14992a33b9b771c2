/*
 * Answers the game's named requests on the desktop. A request is passed on first, then matched by
 * its text: some open a dialog through the presenter given at construction, others only leave a
 * log line. Sharing tries to copy the saved picture and ends in a dialog that tells the player how
 * it went.
 */
#include "hosts/desktop/DesktopServices.h"

#include <ctime>
#include <filesystem>

#include "engine/base/Log.h"
#include "hosts/desktop/PictureCopy.h"

namespace desktop {

namespace {
// Positions in the exit dialog's button list; the buttons and their pictures must keep this order.
constexpr int kQuit = 0;
constexpr int kStay = 1;
}  // namespace

DesktopServices::DesktopServices(std::string title, std::string writableDir,
                                 DialogPresenter dialogs, std::function<void()> quit,
                                 platform::HostServices* forward,
                                 std::function<std::string()> picturesFolder)
    : title_(std::move(title)),
      writableDir_(std::move(writableDir)),
      dialogs_(std::move(dialogs)),
      quit_(std::move(quit)),
      forward_(forward),
      picturesFolder_(std::move(picturesFolder)) {}

void DesktopServices::request(const std::string& method) {
    if (forward_) forward_->request(method);
    if (method == "showExitDialog") {
        // A child may meet it: the heart to stay, the door to leave.
        Dialog d{
            title_, "Do you want to quit the game?", {"Quit", "Stay"}, kStay, {"door", "heart"}};
        // Only an explicit Quit leaves the game: Stay is the safe button, so Escape or a closed
        // dialog keeps it running.
        if (dialogs_(d) == kQuit && quit_) quit_();
    } else if (method == "ShowShareDailog") {
        share();
    } else if (method == "showFullAd" || method == "moreApps" || method == "showBanner" ||
               method == "hideBanner") {
        engine::log("desktop: '%s' ignored (no advertising or app store on the desktop)",
                    method.c_str());
    } else {
        engine::warn("desktop: unknown host request '%s'", method.c_str());
    }
}

void DesktopServices::share() {
    std::error_code ec;
    // The player is shown this path, so it is made absolute and tidy: "out/../data" under /tmp
    // becomes /tmp/data/Image_Save.png. With `ec` a failure gives an empty path instead of an
    // exception.
    std::string saved =
        std::filesystem::absolute(std::filesystem::path(writableDir_) / "Image_Save.png", ec)
            .lexically_normal()
            .string();
    std::string folder = picturesFolder_ ? picturesFolder_() : std::string();
    // No folder to copy to is not an error; the player is just told where the game keeps the
    // picture.
    if (folder.empty()) {
        dialogs_({title_, "Your picture is saved as\n" + saved, {"OK"}, 0});
        return;
    }
    PictureCopy copy = copyPicture(saved, folder, std::time(nullptr));
    if (copy.ok()) {
        dialogs_({title_, "Your picture is in your pictures folder as\n" + copy.path, {"OK"}, 0});
        return;
    }
    engine::warn("desktop: the picture is not copied into '%s' (%s)", folder.c_str(),
                 copy.error.c_str());
    // Must come before the last message, which says the picture is still where the game saved it;
    // here there was none to read.
    if (copy.unreadable) {
        dialogs_({title_, "Your picture could not be saved, so there is none to copy.", {"OK"}, 0});
        return;
    }
    dialogs_({title_,
              "Your picture could not go into your pictures folder\n" + folder + "\n(" +
                  copy.error + "). It stayed where the game saved it:\n" + saved,
              {"OK"},
              0});
}

}  // namespace desktop
