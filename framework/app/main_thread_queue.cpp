// Work handed to the main (window) thread from any thread.
// SPDX-License-Identifier: MIT
#include "framework/app/main_thread_queue.h"

namespace Lumo
{

void MainThreadQueue::Post(std::function<void()> work)
{
    if (!work)
    {
        return;
    }
    std::scoped_lock lock(mutex);
    pending.push_back(std::move(work));
    pendingCount.store(static_cast<int>(pending.size()), std::memory_order_release);
}

int MainThreadQueue::RunPending()
{
    if (runningNow || !HasPending())
    {
        return 0;
    }
    runningNow = true;
    {
        std::scoped_lock lock(mutex);
        running.swap(pending);
        pendingCount.store(0, std::memory_order_release);
    }
    // The work runs without the queue's lock, so it may post again.
    const int count = static_cast<int>(running.size());
    for (auto& work : running)
    {
        work();
    }
    running.clear();
    runningNow = false;
    return count;
}

void MainThreadQueue::Clear()
{
    std::vector<std::function<void()>> dropped;
    {
        std::scoped_lock lock(mutex);
        dropped.swap(pending);
        pendingCount.store(0, std::memory_order_release);
    }
}

} // namespace Lumo
