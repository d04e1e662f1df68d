// Tests of the single-precision arithmetic of straight moves: periods, steps and lengths.
// SPDX-License-Identifier: MIT
#include "effects/internal/move_plan.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

namespace
{

using EffectLibrary::MovePlan;
using EffectLibrary::MovePoint;

struct PlanCase
{
    const char* what;
    MovePoint from;
    MovePoint to;
    int durationMs; // 0: by speed
    int speed;
    int periodMs;
    float stepX;
    float stepY;
};

// Worked values: 1000 ms over 100 px gives a 10 ms period and 1 px steps; over 40 px, 25 ms. 500
// px in 200 steps of 5 ms is 2.5 px each. Speed 80 at 5 ms gives 0.4 px. For 150 px the period
// reads 6 while the step is 150 / 100 = 1.5 px.
const PlanCase kPlans[] = {
    {"100 px right in 1000 ms", {0, 0}, {100, 0}, 1000, 0, 10, 1.0f, 0.0f},
    {"40 px in 1000 ms", {0, 0}, {40, 0}, 1000, 0, 25, 1.0f, 0.0f},
    {"1 px in 1000 ms: the single-precision 1 / k", {0, 0}, {1, 0}, 1000, 0, 999, 1.0f, 0.0f},
    {"fast: more than a pixel per tick", {0, 0}, {0, 500}, 1000, 0, 5, 0.0f, 2.5f},
    {"150 px in 1000 ms: a 6 ms period kept as 10 ms steps 1.5 px",
     {0, 0},
     {150, 0},
     1000,
     0,
     6,
     1.5f,
     0.0f},
    {"up and left", {50, 50}, {10, 90}, 1000, 0, 25, -1.0f, 1.0f},
    {"down and right, y first", {10, 90}, {50, 50}, 1000, 0, 25, 1.0f, -1.0f},
    {"speed 80 over a 400 px drop", {300, 0}, {300, 400}, 0, 80, 5, 0.0f, 0.4f},
    {"speed so high the time would be 0 ms", {0, 0}, {10, 0}, 0, 100000, 5, 50.0f, 0.0f},
};

TEST(MovePlanTest, PeriodsAndStepsOfTheWorkedMoves)
{
    for (const PlanCase& c : kPlans)
    {
        SCOPED_TRACE(c.what);
        // A positive duration selects the duration plan; 0 selects the speed plan with c.speed.
        const MovePlan plan = c.durationMs > 0
                                  ? EffectLibrary::PlanMoveByDuration(c.from, c.to, c.durationMs)
                                  : EffectLibrary::PlanMoveBySpeed(c.from, c.to, c.speed);
        EXPECT_EQ(plan.periodMs, c.periodMs);
        EXPECT_FLOAT_EQ(plan.step.x, c.stepX);
        EXPECT_FLOAT_EQ(plan.step.y, c.stepY);
    }
}

TEST(MovePlanTest, SpeedMovesKnowTheirLength)
{
    // The 30 by 40 move has length 50, and DistanceFrom gives 5 for a 3 by 4 offset.
    const MovePlan plan = EffectLibrary::PlanMoveBySpeed({0, 0}, {30, 40}, 100);
    EXPECT_FLOAT_EQ(plan.length, 50.0f);
    EXPECT_FLOAT_EQ(EffectLibrary::DistanceFrom({0, 0}, {3.0f, 4.0f}), 5.0f);
}

TEST(MovePlanTest, TruncationStaysInRange)
{
    // TruncateToInt rounds toward zero, clamps FLT_MAX to INT_MAX and -FLT_MAX to INT_MIN, and
    // turns NaN into 0.
    EXPECT_EQ(EffectLibrary::TruncateToInt(2.9f), 2);
    EXPECT_EQ(EffectLibrary::TruncateToInt(-2.9f), -2);
    EXPECT_EQ(EffectLibrary::TruncateToInt(FLT_MAX), INT_MAX);
    EXPECT_EQ(EffectLibrary::TruncateToInt(-FLT_MAX), INT_MIN);
    EXPECT_EQ(EffectLibrary::TruncateToInt(__builtin_nanf("")), 0);
}

} // namespace
