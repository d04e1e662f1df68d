// The system clock of the main loop: the process's one monotonic clock, read in milliseconds.
// SPDX-License-Identifier: MIT
#include "framework/app/clock.h"

#include "common/monotonic_clock.h"

namespace Lumo
{

std::int64_t SystemClock::NowMs()
{
    return CommonLibrary::MonotonicNowNs() / CommonLibrary::kNanosecondsPerMillisecond;
}

void SystemClock::SleepUntilMs(std::int64_t deadlineMs)
{
    // An interrupting signal ends the sleep early on purpose: the loop then
    // looks at the shut-down request at once.
    CommonLibrary::SleepUntilNs(deadlineMs * CommonLibrary::kNanosecondsPerMillisecond,
                                CommonLibrary::OnSignal::Return);
}

} // namespace Lumo
