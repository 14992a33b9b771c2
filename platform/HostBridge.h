#pragma once

#include <string>

#include <jni.h>

namespace platform {

// The host activity class whose static "()V" methods the game calls. Named in this one place.
constexpr const char* kHostClass = "com/studio/salon/SalonActivity";

// The virtual machine the library was loaded into (none on the desktop and headless hosts).
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// Asks the host for a service by its method name. With a virtual machine: looks the static
// method up on the host class and calls it; a failed lookup clears the Java exception, logs
// one line and drops the request. Without one: hands it to the installed host services.
// Returns false when the request was dropped.
bool callHost(const std::string& method);
// Whether the host has an app store for "moreApps": the Android host has; without a virtual
// machine the host services say.
bool hostHasStore();

}  // namespace platform
