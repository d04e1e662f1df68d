// The effect system behind IEffectSystem: the slot table of every effect.
// SPDX-License-Identifier: MIT
//
// The kernel and the tests use this type for what IEffectSystem does not
// offer: releasing every effect at shut-down. Everything here runs under the
// game lock, which is what guards the table.
#pragma once

#include "effects/effect_system.h"

#include <array>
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
    void ReleaseEffect(IEffect* effect) override;
    ITimerEffect* CreateTimerEffect(EffectMessageObserver* observer,
                                    ControlLibrary::IStringVO* text, int durationMs) override;
    ISwitcherVoEffect* CreateSwitcherEffect(EffectMessageObserver* observer) override;
    IAnimationEffect* CreateAnimationEffect(EffectMessageObserver* observer) override;

    // Deletes every registered effect without stopping it; clones stay with
    // their owners and keep their slots.
    void ReleaseAll();

    TimeLibrary::ITimeSystem* GetTimeSystem() const { return timeSystem; }
    void SetTimeSystem(TimeLibrary::ITimeSystem* system) { timeSystem = system; }

    // For the effects. The lowest free slot, or 0 when none is left.
    int FindFreeSlot() const;
    // Holds a free slot for a clone so that no later effect takes its id; the
    // clone empties it when it is deleted. ReleaseEffect ignores it.
    void HoldForClone(int id, EffectBase* clone);
    // Empties the slot when it still holds this effect.
    void Forget(int id, const EffectBase* effect);

    // How many slots hold an effect or a clone (for tests and diagnostics).
    int CountInUse() const;

  private:
    struct Slot
    {
        EffectBase* effect = nullptr;
        bool clone = false;
    };

    // Makes one effect in the lowest free slot; null when there is no slot,
    // no memory or no time object. The effect is not configured yet.
    template <class Kind> Kind* Make(EffectMessageObserver* observer);

    TimeLibrary::ITimeSystem* timeSystem;
    // Owned, except the clones; raw because an effect released inside its own
    // notification leaves its slot at once and is deleted later.
    std::array<Slot, kSlotCount> slots{};
};

} // namespace EffectLibrary
