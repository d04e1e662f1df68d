// The effect system behind IEffectSystem: the slot table of every effect.
// SPDX-License-Identifier: MIT
//
// The kernel and the tests use this type for what IEffectSystem does not
// offer: releasing every effect at shut-down. Everything here runs under the
// game lock, which is what guards the table.
#pragma once

#include "common/slot_table.h"
#include "effects/effect_system.h"

#include <memory>
#include <new>

namespace EffectLibrary
{

class EffectBase;

class EffectSystem_impl final : public IEffectSystem
{
  public:
    // Slot 0 is never used, so ids run 1..kSlotCount - 1.
    static constexpr int kSlotCount = 2048;

    explicit EffectSystem_impl(TimeLibrary::ITimeSystem* timeSystem);
    EffectSystem_impl(const EffectSystem_impl&) = delete;
    EffectSystem_impl& operator=(const EffectSystem_impl&) = delete;
    // Releases every registered effect; clones still alive stop reporting
    // back to it.
    ~EffectSystem_impl() override;

    IState2MoveEffect* CreateMoveEffect(EffectMessageObserver* observer,
                                        ControlLibrary::IVisibleObject* object,
                                        int durationMs) override;

    ITimerEffect* CreateTimerEffect(EffectMessageObserver* observer,
                                    ControlLibrary::IStringVO* text, int durationMs) override;
    ISwitcherVoEffect* CreateSwitcherEffect(EffectMessageObserver* observer) override;
    IAnimationEffect* CreateAnimationEffect(EffectMessageObserver* observer) override;

    // Deletes every registered effect without stopping it; clones stay with
    // their owners and keep their slots.
    void ReleaseAll();

    TimeLibrary::ITimeSystem* GetTimeSystem() const { return timeSystem; }
    void SetTimeSystem(TimeLibrary::ITimeSystem* system) { timeSystem = system; }

    // For the effects. Gives the effect the lowest free slot; false when none
    // is left. A clone's slot keeps its id from later effects until the clone
    // is deleted; ReleaseEffect ignores clones.
    bool TakeSlot(EffectBase& effect, bool isClone);
    // Empties the effect's slot when it still holds it.
    void Forget(const EffectBase& effect);

    // How many slots hold an effect or a clone (for tests and diagnostics).
    int CountInUse() const;

  protected:
    void ReleaseGivenEffect(IEffect* effect) override;

  private:
    // Makes one effect in the lowest free slot; null when there is no slot,
    // no memory or no time object. The effect is not configured yet.
    template <class Kind> Kind* Make(EffectMessageObserver* observer);

    TimeLibrary::ITimeSystem* timeSystem;
    // Owned, except the clones; raw because an effect released during a
    // pass leaves its slot at once and is deleted when the pass ends.
    CommonLibrary::SlotTable<EffectBase> table{kSlotCount, 1};
};

} // namespace EffectLibrary
