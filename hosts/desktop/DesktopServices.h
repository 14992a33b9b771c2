#pragma once

#include <functional>
#include <string>

#include "hosts/desktop/Dialog.h"
#include "platform/HostServices.h"

namespace desktop {

// What the desktop does for the game's host requests: the exit dialog asks for real and may
// quit, the share request tells where the picture was saved, advertising and the more-apps
// page do not exist here (one log line each). Every request also goes to `forward` (the
// trace), before any dialog blocks.
class DesktopServices : public platform::HostServices {
public:
    DesktopServices(std::string title, std::string writableDir, DialogPresenter dialogs,
                    std::function<void()> quit, platform::HostServices* forward = nullptr);

    void request(const std::string& method) override;

private:
    std::string title_;
    std::string writableDir_;
    DialogPresenter dialogs_;
    std::function<void()> quit_;
    platform::HostServices* forward_;
};

}  // namespace desktop
