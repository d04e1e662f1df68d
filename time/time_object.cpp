// Time objects: start, stop, pause and the per-tick advance.
// SPDX-License-Identifier: MIT
#include "time/internal/time_object_impl.h"

#include "time/time_system_impl.h"

#include "common/deferred_deletion.h"
#include "common/game_lock.h"

#include <climits>

namespace TimeLibrary
{

namespace
{

constexpr int kStepMs = TimeSystem_impl::kStepMs;

// An endless object counts for ever; its counters stop at the top instead of
// wrapping round after 24 days.
int AddStep(int value)
{
    return value > INT_MAX - kStepMs ? INT_MAX : value + kStepMs;
}

} // namespace

TimeObject_impl::TimeObject_impl(TimeSystem_impl& owner, TimeObjectMessageObserver* observer,
                                 int durationMs, int periodMs)
    : owner(owner), observer(observer), duration(durationMs), period(periodMs)
{
}

void TimeObject_impl::SetTiming(int durationMs, int periodMs)
{
    SetDuration(durationMs);
    SetPeriod(periodMs);
}

void TimeObject_impl::SetDuration(int durationMs)
{
    duration.store(durationMs, std::memory_order_relaxed);
}

void TimeObject_impl::SetPeriod(int periodMs)
{
    period.store(periodMs, std::memory_order_relaxed);
}

void TimeObject_impl::SetEndless(bool isEndless)
{
    endless.store(isEndless, std::memory_order_relaxed);
}

void TimeObject_impl::SetPaused(bool isPaused)
{
    // Under the locks, so that a module pausing all its timers never sees a
    // tick advance some of them and not the others.
    TimeSystem_impl::EntryLock lock(owner);
    paused.store(isPaused, std::memory_order_release);
}

bool TimeObject_impl::Start(bool startPaused, std::uint16_t delayMs)
{
    // The game lock before the system lock: the start notification below may
    // take the game lock, which the clock thread holds while it waits for the
    // system lock.
    TimeSystem_impl::EntryLock lock(owner);
    // The start notification may release this object or others.
    CommonLibrary::PassScope pass;
    if (retired || IsRunning() || GetPeriod() <= 0 || (GetDuration() <= 0 && !IsEndless()))
    {
        return false;
    }
    periodElapsed = 0;
    totalElapsed = -1;
    delay = delayMs;
    paused.store(startPaused, std::memory_order_release);
    // Running before the start notification, so that a notification that
    // stops the object keeps it stopped and one that starts it again is refused.
    running.store(true, std::memory_order_release);
    if (!startPaused)
    {
        Notify(&TimeObjectMessageObserver::OnTimeObjectStart);
    }
    return true;
}

void TimeObject_impl::Stop()
{
    TimeSystem_impl::EntryLock lock(owner);
    running.store(false, std::memory_order_release);
}

void TimeObject_impl::Advance()
{
    if (delay > 0)
    {
        delay -= kStepMs;
        if (delay <= 0)
        {
            Notify(&TimeObjectMessageObserver::OnTimeObjectStart);
        }
        return;
    }

    totalElapsed = AddStep(totalElapsed < 0 ? 0 : totalElapsed);
    if (!IsEndless() && totalElapsed >= GetDuration())
    {
        running.store(false, std::memory_order_release);
        Notify(&TimeObjectMessageObserver::OnTimeObjectTick);
        Notify(&TimeObjectMessageObserver::OnTimeObjectFinish);
        return;
    }

    periodElapsed = AddStep(periodElapsed);
    if (periodElapsed >= GetPeriod())
    {
        // Reset, not reduced by the period: a period that is not a multiple of
        // the step is rounded up to one.
        periodElapsed = 0;
        Notify(&TimeObjectMessageObserver::OnTimeObjectTick);
    }
}

void TimeObject_impl::Retire()
{
    running.store(false, std::memory_order_release);
    retired = true;
    CommonLibrary::DeleteAfterPass(this, [](void* object)
                                   { delete static_cast<TimeObject_impl*>(object); });
}

void TimeObject_impl::Notify(void (TimeObjectMessageObserver::*notification)(int))
{
    ZADI_REQUIRE_GAME_LOCK();
    if (observer != nullptr && !retired)
    {
        (observer->*notification)(slot.index);
    }
}

} // namespace TimeLibrary
