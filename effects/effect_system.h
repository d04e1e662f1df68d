// The effect system: the process-wide maker and keeper of every effect.
// SPDX-License-Identifier: MIT
//
// Rules of the module:
// - One effect system per process, made by the kernel after the visual
//   object factory and before the clock starts, reached with GetEffectSystem.
// - It keeps effects in a table of 2048 slots; an effect's id is its slot
//   (1..2047). Slot 0 is never used. Each slot has a generation, so the
//   system never mistakes a later effect in the same slot for a released one;
//   release is O(1).
// - Every call holds the game lock (asserted); creation and release may also
//   come from an effect or time notification on the clock thread.
// - An effect released during a pass (a clock pass, or a call that notifies:
//   Start, Play, SetPaused) sends nothing more at once and is deleted when
//   the outermost pass ends (common/deferred_deletion.h).
// - Creation returns null, having changed nothing, when every slot is taken
//   or the time system has no time object left.
#pragma once

#include "effects/effect.h"

namespace ControlLibrary
{
class IVisibleObject;
class IStringVO;
} // namespace ControlLibrary

namespace TimeLibrary
{
class ITimeSystem;
}

namespace EffectLibrary
{

class IState2MoveEffect;
class ITimerEffect;
class ISwitcherVoEffect;
class IAnimationEffect;

class IEffectSystem
{
  public:
    virtual ~IEffectSystem() = default;

    // A move of the object (may be null: set it later) in duration mode.
    virtual IState2MoveEffect* CreateMoveEffect(EffectMessageObserver* observer,
                                                ControlLibrary::IVisibleObject* object,
                                                int durationMs) = 0;
    // Stops the effect when it runs, deletes it (at the end of the pass when
    // one is under way) and sets the caller's pointer to null, so a second
    // release through the same pointer does nothing. Null and clones are
    // ignored. A copy of a pointer already released must not be given back:
    // it may name the next effect made at that address (asserted in builds
    // with assertions, where it is then ignored).
    template <class Kind> void ReleaseEffect(Kind*& effect)
    {
        IEffect* given = effect;
        effect = nullptr;
        ReleaseGivenEffect(given);
    }
    // A clock shown in a string object (may be null: set it later).
    virtual ITimerEffect* CreateTimerEffect(EffectMessageObserver* observer,
                                            ControlLibrary::IStringVO* text, int durationMs) = 0;
    virtual ISwitcherVoEffect* CreateSwitcherEffect(EffectMessageObserver* observer) = 0;
    virtual IAnimationEffect* CreateAnimationEffect(EffectMessageObserver* observer) = 0;

  protected:
    // What ReleaseEffect does once the caller's pointer is cleared.
    virtual void ReleaseGivenEffect(IEffect* effect) = 0;
};

class EffectSystem_impl;

// Makes the process-wide effect system (or returns the one that exists) and
// gives it the time system its effects will use. Returns null only when
// memory runs out.
EffectSystem_impl* CreateEffectSystem(TimeLibrary::ITimeSystem* timeSystem);
// The process-wide effect system; null before CreateEffectSystem and after
// DestroyEffectSystem.
IEffectSystem* GetEffectSystem();
// Deletes every registered effect, without stopping it first (the clock has
// stopped by then). Clones are left to their owners.
void ReleaseAllEffects();
// Deletes the effect system, releasing whatever effects are left first.
void DestroyEffectSystem();

} // namespace EffectLibrary
