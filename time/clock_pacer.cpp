// The clock's pacing rules.
// SPDX-License-Identifier: MIT
#include "time/internal/clock_pacer.h"

#include <cassert>

namespace TimeLibrary
{

// Counts per millisecond are divided out first, so at 8000 per second the step is 40 counts and
// the eighth is 1; the first wait is a whole step.
ClockPacer::ClockPacer(std::int64_t countsPerSecond, std::int64_t debt)
    : step(5 * (countsPerSecond / 1000)), eighth((countsPerSecond / 1000) >> 3), debt(debt),
      wait(step)
{
    assert(eighth > 0 && "the clock counter is too coarse for a 0.125 ms tolerance");
}

void ClockPacer::Begin(std::int64_t tickStartCount)
{
    tickStart = tickStartCount;
}

void ClockPacer::EndTick(std::int64_t endCount)
{
    const std::int64_t deadline = Deadline();
    const std::int64_t elapsed = endCount - tickStart;
    // In nanoseconds (a step of 5000000 and an eighth of 125000), a tick ending 5300000 after its
    // start adds 300000 to the debt; the next wait is then 4875000, and 175000 stays owed.
    if (elapsed > step + eighth)
    {
        debt += elapsed - step;
        tickStart = endCount;
    }
    else
    {
        tickStart = deadline;
    }

    if (debt == 0)
    {
        wait = step;
    }
    else if (debt <= eighth)
    {
        wait = step - debt;
        debt = 0;
    }
    else
    {
        wait = step - eighth;
        debt -= eighth;
    }
}

} // namespace TimeLibrary
