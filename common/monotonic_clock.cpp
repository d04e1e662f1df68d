// The process's one clock: CLOCK_MONOTONIC read in nanoseconds and slept on with absolute
// deadlines. SPDX-License-Identifier: MIT
#include "common/monotonic_clock.h"

#include <cerrno>
#include <ctime>

namespace CommonLibrary
{

std::int64_t MonotonicNowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

void SleepUntilNs(std::int64_t deadlineNs, OnSignal onSignal)
{
    const timespec until{static_cast<time_t>(deadlineNs / kNanosecondsPerSecond),
                         static_cast<long>(deadlineNs % kNanosecondsPerSecond)};
    // clock_nanosleep returns its error instead of setting errno; with an
    // absolute deadline, sleeping again after a signal aims at the same moment.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR &&
           onSignal == OnSignal::SleepOn)
    {
    }
}

} // namespace CommonLibrary
