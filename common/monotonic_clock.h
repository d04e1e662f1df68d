// The process's one clock: the system's monotonic clock in nanoseconds, slept on to absolute
// deadlines. SPDX-License-Identifier: MIT
//
// The main loop (through Lumo::SystemClock) and the time library's clock
// thread (through its ClockSource) both read and sleep on this clock, so that
// their times agree and neither drifts: a sleep aims at a moment, not at a
// length, and a late wake-up does not push the next deadline back.
// Any thread may call these; they take no lock.
#pragma once

#include <cstdint>

namespace CommonLibrary
{

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;

// Nanoseconds since an arbitrary start; never goes backwards.
std::int64_t MonotonicNowNs();

// What a signal delivered to the sleeping thread does.
enum class OnSignal
{
    // Wake the caller early, so that it can look at what the signal asked for.
    Return,
    // Sleep on to the same deadline.
    SleepOn,
};

// Sleeps until MonotonicNowNs() has reached deadlineNs without spinning;
// returns at once when the deadline has passed. Returns early only on a
// signal, and only with OnSignal::Return.
void SleepUntilNs(std::int64_t deadlineNs, OnSignal onSignal);

} // namespace CommonLibrary
