#include "engine/base/BackgroundThread.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace engine {

void RunInBackground() {
    // Only when no frame wants the processor; where that is refused, a lower niceness.
    sched_param none{};
    if (sched_setscheduler(0, SCHED_IDLE, &none) == 0) return;
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
}

}  // namespace engine
