#pragma once

#include <functional>
#include <string>

#include "hosts/desktop/Dialog.h"
#include "platform/HostServices.h"

namespace desktop {

// What the desktop does for the game's host requests: the exit dialog asks for real and may
// quit, the share request copies the saved picture into the player's pictures folder and
// tells where it is, advertising and the more-apps page do not exist here (one log line
// each). Every request also goes to `forward` (the trace), before any dialog blocks.
class DesktopServices : public platform::HostServices {
public:
    // `picturesFolder` names the folder shared pictures are copied to; without it (a monkey
    // at play) they only stay where the game saved them.
    DesktopServices(std::string title, std::string writableDir, DialogPresenter dialogs,
                    std::function<void()> quit, platform::HostServices* forward = nullptr,
                    std::function<std::string()> picturesFolder = {});

    void request(const std::string& method) override;
    bool hasStore() const override { return false; }

private:
    void share();

    std::string title_;
    std::string writableDir_;
    DialogPresenter dialogs_;
    std::function<void()> quit_;
    platform::HostServices* forward_;
    std::function<std::string()> picturesFolder_;
};

}  // namespace desktop
