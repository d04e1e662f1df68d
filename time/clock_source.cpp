// The real clock: the process's one monotonic clock, in nanoseconds.
// SPDX-License-Identifier: MIT
#include "time/clock_source.h"

#include "common/monotonic_clock.h"

namespace TimeLibrary
{

namespace
{

class MonotonicClockSource final : public ClockSource
{
  public:
    std::int64_t CountsPerSecond() const override { return CommonLibrary::kNanosecondsPerSecond; }
    std::int64_t Now() override { return CommonLibrary::MonotonicNowNs(); }
    // A signal that cuts the sleep short is harmless: the wait goes on to the
    // same deadline, so the tick keeps its place.
    void SleepUntil(std::int64_t deadline) override
    {
        CommonLibrary::SleepUntilNs(deadline, CommonLibrary::OnSignal::SleepOn);
    }
};

} // namespace

std::unique_ptr<ClockSource> MakeMonotonicClockSource()
{
    return std::make_unique<MonotonicClockSource>();
}

} // namespace TimeLibrary
