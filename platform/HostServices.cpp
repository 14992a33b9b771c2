/*
 * Keeps one pointer to the services in use, not owned: clear it before the object is destroyed.
 */
#include "platform/HostServices.h"

namespace platform {

namespace {
HostServices*& current() {
    static HostServices* services = nullptr;
    return services;
}
}  // namespace

HostServices* hostServices() { return current(); }
void setHostServices(HostServices* services) { current() = services; }

}  // namespace platform
