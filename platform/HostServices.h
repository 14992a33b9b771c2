#pragma once

#include <string>

namespace platform {

// What the host does for the game when there is no Java virtual machine to call: the desktop
// shows dialogs, the headless runner and tests record the requests.
class HostServices {
public:
    virtual ~HostServices() = default;
    // `method` is the host method's name, as "showFullAd".
    virtual void request(const std::string& method) = 0;
    // Whether the host has an app store to show for "moreApps".
    virtual bool hasStore() const { return true; }
    // Whether the host can offer a picture file of the writable folder to the world (the
    // page's share sheet), and doing it; `path` is the file's full path.
    virtual bool sharesPictures() const { return false; }
    virtual void sharePicture(const std::string& path) { (void)path; }
};

// The services in use; null means requests are dropped (with a log line).
HostServices* hostServices();
void setHostServices(HostServices* services);

}  // namespace platform
