#pragma once

#include <functional>
#include <string>

#include "platform/HostServices.h"

namespace web {

// What the page does for the game's host requests: the exit dialog is a dialog in the page
// whose Quit ends the game; the share request offers the saved picture (the share sheet or a
// download); advertising and the more-apps page do not exist here (one log line each). Every
// request also goes to `forward` (the trace) first.
class PageServices : public platform::HostServices {
public:
    PageServices(std::string writableDir, platform::HostServices* forward);

    void request(const std::string& method) override;
    bool hasStore() const override { return false; }

private:
    void share();

    std::string writableDir_;
    platform::HostServices* forward_;
};

}  // namespace web
