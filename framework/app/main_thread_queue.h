// Work handed to the main (window) thread from any thread.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Post may be called from any thread, with or without the game lock; it
//   never blocks on the game lock, so a clock notification may post.
// - RunPending runs on the main thread only. The loop calls it at the start
//   of each step with the game lock held, so posted work may touch the game,
//   the widgets and SDL alike.
// - Work runs in the order it was posted. Work posted while RunPending is
//   running waits for the next call, so a task that posts itself again
//   cannot keep the loop from going on.
// - The queue's own lock is the innermost of all: nothing is called while
//   it is held. An empty queue costs one atomic load and allocates nothing.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace Lumo
{

class MainThreadQueue
{
  public:
    // Queues work for the main thread's next loop step. Any thread.
    void Post(std::function<void()> work);

    // Runs the work posted before this call, in order; returns how many ran.
    // Main thread only.
    int RunPending();

    // Whether any work waits. Any thread; only a hint while others post.
    bool HasPending() const { return pendingCount.load(std::memory_order_acquire) > 0; }

    // Drops the work not run yet (at shut-down, after the last step).
    void Clear();

  private:
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    // Swapped with pending, so that both keep their capacity between steps.
    std::vector<std::function<void()>> running;
    std::atomic<int> pendingCount{0};
    // Guards against a task that runs the queue from inside itself.
    bool runningNow = false;
};

} // namespace Lumo
