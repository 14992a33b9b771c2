#include "engine/base/BackgroundThread.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

void RunInBackground() {
    // Below the render thread, yet never starved (as idle priority would be on a busy
    // machine, where a screen then never finished loading).
#if defined(__linux__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace engine
