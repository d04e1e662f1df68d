// The common face of every effect, and the observer that hears from effects.
// SPDX-License-Identifier: MIT
//
// Rules of the module:
// - An effect animates visual objects over time. Each owns one time object
//   and is driven by its notifications; each reports to one observer, given
//   at creation, with the effect's id (1..2047) so that one observer can serve
//   many effects.
// - Notifications arrive on the clock thread with the game lock held, except
//   those caused by a call on the main thread (Start, Play, SetPaused), which
//   arrive on that thread inside the call. A notification may start, stop,
//   create and release effects, the notifying one included: a released
//   effect sends nothing more and is deleted when the pass under way ends
//   (common/deferred_deletion.h). A notification must stay short and must
//   not call SDL, wait for the main thread or touch the disk.
// - Every call from the main thread holds the game lock (it is asserted).
// - Effects belong to the effect system: callers keep plain pointers and give
//   them back with IEffectSystem::ReleaseEffect. Only clones of an animation
//   effect belong to their caller, who deletes them (never from inside one of
//   the clone's own notifications).
#pragma once

#include <cstdint>

namespace EffectLibrary
{

// Receives the notifications of the effects made with it. Every notification
// does nothing unless overridden.
class EffectMessageObserver
{
  public:
    virtual ~EffectMessageObserver() = default;

    // The effect's time object started (at Start, or when its delay ran out).
    virtual void OnEffectStart(int id) { (void)id; }
    // Passed on from the time object; the clock never sends it.
    virtual void OnEffectSignal(int id) { (void)id; }
    // The effect has ended: a move arrived or ran out of time, a clock or a
    // switcher ran out of time, an animation showed its last frame.
    virtual void OnEffectFinish(int id) { (void)id; }
    // A step was made: a move moved, a clock counted, a switcher switched, an
    // animation frame ended.
    virtual void OnEffectStep(int id) { (void)id; }
    // A move step left its object where it was; the step was taken back.
    virtual void OnEffectBlocked(int id) { (void)id; }
};

class IEffect
{
  public:
    // Only clones are deleted by their callers; every other effect goes back
    // through IEffectSystem::ReleaseEffect.
    virtual ~IEffect() = default;

    virtual int GetId() const = 0;
    // Move: run time in ms (duration mode). Clock: run time, counting seconds.
    // Switcher and animation: nothing.
    virtual void SetDuration(int durationMs) = 0;
    // Returns false when the effect cannot start (see each kind); an animation
    // always answers false and plays with Play instead.
    virtual bool Start(bool startPaused, std::uint16_t delayMs) = 0;
    // Pauses or resumes the time object. A move started paused without a
    // delay shows its object and reports its start when resumed.
    virtual void SetPaused(bool paused) = 0;
    // Always stops the time object; what else happens depends on the kind.
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetUserData(int value) = 0;
    virtual int GetUserData() const = 0;
};

} // namespace EffectLibrary
