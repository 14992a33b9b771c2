#include "engine/base/BackgroundThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace engine {

void RunInBackground() {
    // Below the render thread, yet never starved: a busy machine still gets the screen loaded.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
}

}  // namespace engine
