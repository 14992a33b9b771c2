#pragma once

#include <functional>
#include <string>

#include "platform/HostServices.h"

namespace web {

// What the page does for the game's host requests: the exit dialog is a dialog in the page
// whose Quit ends the game; the share request only logs (the picture is in her album), and a
// photo of the album is offered on request (the share sheet or a download); advertising and
// the more-apps page do not exist here (one log line each). Every request also goes to
// `forward` (the trace) first.
class PageServices : public platform::HostServices {
public:
    explicit PageServices(platform::HostServices* forward);

    void request(const std::string& method) override;
    bool hasStore() const override { return false; }
    bool sharesPictures() const override { return true; }
    void sharePicture(const std::string& path) override;

private:
    platform::HostServices* forward_;
};

}  // namespace web
