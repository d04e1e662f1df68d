// The system clock of the main loop: the process's one monotonic clock, read in milliseconds.
// SPDX-License-Identifier: MIT
#include "framework/app/clock.h"

#include "common/monotonic_clock.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace Lumo
{

std::int64_t SystemClock::NowMs()
{
    return CommonLibrary::MonotonicNowNs() / CommonLibrary::kNanosecondsPerMillisecond;
}

SystemClock::SystemClock() : wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

SystemClock::~SystemClock()
{
    if (wakeFd >= 0)
    {
        close(wakeFd);
    }
}

void SystemClock::SleepUntilMs(std::int64_t deadlineMs)
{
    const std::int64_t deadlineNs = deadlineMs * CommonLibrary::kNanosecondsPerMillisecond;
    if (wakeFd < 0)
    {
        // An interrupting signal ends the sleep early on purpose: the loop
        // then looks at the shut-down request at once.
        CommonLibrary::SleepUntilNs(deadlineNs, CommonLibrary::OnSignal::Return);
        return;
    }
    const std::int64_t remainingNs = deadlineNs - CommonLibrary::MonotonicNowNs();
    if (remainingNs <= 0)
    {
        return;
    }
    // Ends at the deadline, at a Wake, or at an interrupting signal (EINTR),
    // which the loop wants to see at once as well.
    pollfd wake{wakeFd, POLLIN, 0};
    const timespec timeout{static_cast<time_t>(remainingNs / 1'000'000'000),
                           static_cast<long>(remainingNs % 1'000'000'000)};
    if (ppoll(&wake, 1, &timeout, nullptr) > 0)
    {
        std::uint64_t count = 0;
        (void)read(wakeFd, &count, sizeof count);
    }
}

void SystemClock::Wake()
{
    if (wakeFd >= 0)
    {
        const std::uint64_t one = 1;
        (void)write(wakeFd, &one, sizeof one);
    }
}

} // namespace Lumo
