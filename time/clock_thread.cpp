// The clock thread: one TickAll every 5 ms under the game lock, waiting with absolute deadlines.
// SPDX-License-Identifier: MIT
#include "time/time_system_impl.h"

#include "common/game_lock.h"
#include "common/thread_priority.h"
#include "time/internal/clock_pacer.h"

#include <cassert>
#include <system_error>

namespace TimeLibrary
{

namespace
{

// The time system whose clock runs on this thread, so that StopClock can tell
// a call from the clock's own notifications without reading the thread
// handle, which belongs to the controlling thread.
thread_local const TimeSystem_impl* clockOfThisThread = nullptr;

} // namespace

bool TimeSystem_impl::StartClock()
{
    return StartClock(MakeMonotonicClockSource());
}

bool TimeSystem_impl::StartClock(std::unique_ptr<ClockSource> source)
{
    if (source == nullptr || source->CountsPerSecond() < 8000 || IsClockRunning() ||
        clockOfThisThread == this)
    {
        return false;
    }
    // A clock stopped from one of its own notifications has left its loop,
    // or is about to; it is waited for here.
    if (clockThread.joinable())
    {
        {
            std::scoped_lock waitForExit(clockLock);
        }
        clockThread.join();
    }
    clockSource = std::move(source);
    running.store(true, std::memory_order_release);
    try
    {
        clockThread = std::thread(&TimeSystem_impl::RunClock, this);
    }
    catch (const std::system_error&)
    {
        running.store(false, std::memory_order_release);
        clockSource.reset();
        return false;
    }
    return true;
}

void TimeSystem_impl::StopClock()
{
    running.store(false, std::memory_order_release);
    if (clockOfThisThread == this || !clockThread.joinable())
    {
        // From the clock's own notifications the thread cannot wait for
        // itself; it ends after this tick and is joined by the next
        // StartClock or StopClock, or by the destructor.
        return;
    }
    // The clock thread may be waiting for the game lock to finish its tick.
    assert(!CommonLibrary::IsGameLockHeld() && "the clock is stopped with the game lock held");
    {
        // The clock thread holds this lock until it has left its loop.
        std::scoped_lock waitForExit(clockLock);
    }
    clockThread.join();
    clockSource.reset();
}

void TimeSystem_impl::RunClock()
{
    std::scoped_lock clockRun(clockLock);
    clockOfThisThread = this;
    // A little above the window thread, so that ticks keep their pace while
    // it draws; best effort.
    CommonLibrary::SetCurrentThreadPriority(CommonLibrary::ThreadPriority::AboveNormal);

    ClockSource& source = *clockSource;
    if (source.CountsPerSecond() != debtCountsPerSecond)
    {
        // Debt counted on another clock (a test's) would be read in the wrong unit.
        debt = 0;
        debtCountsPerSecond = source.CountsPerSecond();
    }
    ClockPacer pacer(source.CountsPerSecond(), debt);
    pacer.Begin(source.Now());
    while (running.load(std::memory_order_acquire))
    {
        TickAll(); // under the game lock, which it takes itself
        // One sleep to an absolute deadline: no spinning, and a late wake-up
        // does not push the following deadlines back.
        source.SleepUntil(pacer.Deadline());
        pacer.EndTick(source.Now());
    }
    debt = pacer.Debt();
    clockOfThisThread = nullptr;
}

} // namespace TimeLibrary
