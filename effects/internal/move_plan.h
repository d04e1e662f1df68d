// The arithmetic of a straight move: tick period, step and length, in single precision.
// SPDX-License-Identifier: MIT
//
// The steps a move makes are part of how the game plays (where a falling
// object is on each tick, when it reaches the catch zone), so they are
// computed exactly the same way on every machine: single-precision floats,
// each stored after it is computed, and no fused multiply-add (this layer is
// built with -ffp-contract=off).
#pragma once

namespace EffectLibrary
{

struct MovePoint
{
    int x = 0;
    int y = 0;

    bool operator==(const MovePoint&) const = default;
};

struct MoveVector
{
    float x = 0.0f;
    float y = 0.0f;
};

struct MovePlan
{
    // The time object's period: the time per pixel along the longer axis, or
    // the clock's 5 ms when the move is faster than a pixel per tick.
    int periodMs = 5;
    // Pixels per tick, signed. Scaled to the period the clock really keeps
    // (periods are rounded up to whole 5 ms ticks), so a slow move covers its
    // whole way in its time.
    MoveVector step;
    // |AB|: a move by speed ends on the step that goes beyond it.
    float length = 0.0f;
};

// A move from a to b lasting durationMs (> 0); a and b differ.
MovePlan PlanMoveByDuration(MovePoint a, MovePoint b, int durationMs);
// A move from a to b at speedPx pixels per second along the longer axis (> 0); a and b differ.
MovePlan PlanMoveBySpeed(MovePoint a, MovePoint b, int speedPx);

// |p - a| for a position p on the way from a.
float DistanceFrom(MovePoint a, MoveVector p);

// Toward zero, and within the range of int (a far-off or broken position
// never becomes undefined behaviour).
int TruncateToInt(float value);

} // namespace EffectLibrary
