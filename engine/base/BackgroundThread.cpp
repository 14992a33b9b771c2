#include "engine/base/BackgroundThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace engine {

void RunInBackground() {
    // Below the render thread, yet never starved (as idle priority would be on a busy
    // machine, where a screen then never finished loading).
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
}

}  // namespace engine
