// The arithmetic of a straight move, in single precision.
// SPDX-License-Identifier: MIT
#include "effects/internal/move_plan.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace EffectLibrary
{

namespace
{

constexpr int kClockStepMs = 5;

struct Extent
{
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    float ax = 0.0f; // |dx|
    float ay = 0.0f; // |dy|
    float longer = 0.0f;
};

Extent Measure(MovePoint a, MovePoint b)
{
    Extent e;
    e.dx = static_cast<std::int64_t>(b.x) - a.x;
    e.dy = static_cast<std::int64_t>(b.y) - a.y;
    e.ax = static_cast<float>(std::llabs(e.dx));
    e.ay = static_cast<float>(std::llabs(e.dy));
    e.longer = e.ax > e.ay ? e.ax : e.ay;
    return e;
}

// The clock keeps a period as whole 5 ms ticks, rounding up.
int ClockPeriod(int periodMs)
{
    const std::int64_t ticks =
        (static_cast<std::int64_t>(periodMs) + kClockStepMs - 1) / kClockStepMs;
    const std::int64_t kept = ticks * kClockStepMs;
    return kept > INT32_MAX ? INT32_MAX : static_cast<int>(kept);
}

MoveVector Step(MovePoint a, MovePoint b, int periodMs, float rx, float ry)
{
    const float period = static_cast<float>(ClockPeriod(periodMs));
    MoveVector step;
    step.x = period * rx;
    step.y = period * ry;
    if (a.x > b.x)
    {
        step.x = -step.x;
    }
    if (b.y < a.y)
    {
        step.y = -step.y;
    }
    return step;
}

} // namespace

int TruncateToInt(float value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    if (value >= 2147483520.0f) // the largest float below 2^31
    {
        return INT32_MAX;
    }
    if (value <= -2147483648.0f)
    {
        return INT32_MIN;
    }
    return static_cast<int>(value);
}

MovePlan PlanMoveByDuration(MovePoint a, MovePoint b, int durationMs)
{
    const Extent e = Measure(a, b);
    const float duration = static_cast<float>(durationMs);
    const float k = e.longer / duration; // pixels per ms on the longer axis
    const float rx = e.ax / duration;
    const float ry = e.ay / duration;

    MovePlan plan;
    if (5.0 * static_cast<double>(k) > 1.0)
    {
        plan.periodMs = kClockStepMs;
    }
    else
    {
        // The time per pixel, 1 / k, goes through a stored single-precision
        // 1 / (5 k): one pixel in 1000 ms gives 999 ms, not 1000.
        const float fifth = static_cast<float>(1.0 / (5.0 * static_cast<double>(k)));
        plan.periodMs = TruncateToInt(5.0f * fifth);
        if (plan.periodMs < 1)
        {
            plan.periodMs = 1;
        }
    }
    plan.step = Step(a, b, plan.periodMs, rx, ry);
    return plan;
}

MovePlan PlanMoveBySpeed(MovePoint a, MovePoint b, int speedPx)
{
    const Extent e = Measure(a, b);
    const float perMs = static_cast<float>(speedPx) / 1000.0f;
    const float longerTime = e.longer / perMs;
    // The time to cover the longer axis, in whole ms; never 0, which would
    // make the rates infinite for a short, fast move.
    int timeMs = TruncateToInt(longerTime);
    if (timeMs < 1)
    {
        timeMs = 1;
    }
    const float time = static_cast<float>(timeMs);
    const float rx = e.ax / time;
    const float ry = e.ay / time;

    MovePlan plan;
    plan.periodMs = kClockStepMs;
    plan.step = Step(a, b, plan.periodMs, rx, ry);
    const float dx = static_cast<float>(e.dx);
    const float dy = static_cast<float>(e.dy);
    const float squared = dx * dx + dy * dy;
    plan.length = std::sqrt(squared);
    return plan;
}

float DistanceFrom(MovePoint a, MoveVector p)
{
    const float dx = p.x - static_cast<float>(a.x);
    const float dy = p.y - static_cast<float>(a.y);
    const float squared = dx * dx + dy * dy;
    return std::sqrt(squared);
}

} // namespace EffectLibrary
