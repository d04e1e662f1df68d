// Thread priorities as per-thread nice values.
// SPDX-License-Identifier: MIT
#include "common/thread_priority.h"

#include <cerrno>

#include <sys/resource.h>
#include <unistd.h>

namespace CommonLibrary
{

namespace
{

// Two nice steps: enough to be picked first among the process's threads,
// not enough to starve the desktop.
constexpr int kRaiseBy = 2;

} // namespace

void SetCurrentThreadPriority(ThreadPriority priority)
{
    thread_local bool raised = false;
    thread_local int normalNice = 0;
    const auto thread = static_cast<id_t>(gettid());
    if (priority == ThreadPriority::AboveNormal && !raised)
    {
        errno = 0;
        const int current = getpriority(PRIO_PROCESS, thread);
        if (errno == 0 && setpriority(PRIO_PROCESS, thread, current - kRaiseBy) == 0)
        {
            normalNice = current;
            raised = true;
        }
    }
    else if (priority == ThreadPriority::Normal && raised)
    {
        // Going back restores what the thread had before it was raised.
        (void)setpriority(PRIO_PROCESS, thread, normalNice);
        raised = false;
    }
}

} // namespace CommonLibrary
