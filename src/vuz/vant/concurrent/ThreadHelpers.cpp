#include "vuz/vant/concurrent/ThreadHelpers.h"

#include <cstring>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Vant {

NativeThreadId GetCurrentNativeThreadId() { return static_cast<NativeThreadId>(::syscall(SYS_gettid)); }

void SetThreadName(const char* name) {
    if (!name)
        return;
    char truncated[16];
    std::strncpy(truncated, name, sizeof truncated - 1);
    truncated[sizeof truncated - 1] = '\0';
    pthread_setname_np(pthread_self(), truncated);
}

void SetThreadPriorityClass(NativeThreadId thread, int priorityClass) {
    int nice;
    switch (priorityClass) {
    case 0:
        nice = -10;
        break;
    case 1:
        nice = 0;
        break;
    case 2:
        nice = 10;
        break;
    default:
        return;
    }
    // Failure (no privilege to raise) leaves the priority as it was.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(thread), nice);
}

} // namespace Vant
