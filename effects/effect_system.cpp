// The effect system: the slot table, creation and release of effects, and the module functions.
// SPDX-License-Identifier: MIT
#include "effects/internal/effect_system_impl.h"

#include "common/game_lock.h"
#include "effects/internal/animation_effect.h"
#include "effects/internal/move_effect.h"
#include "effects/internal/switcher_effect.h"
#include "effects/internal/timer_effect.h"

#include <memory>
#include <new>

namespace EffectLibrary
{

namespace
{

EffectSystem_impl* theEffectSystem = nullptr;

} // namespace

EffectSystem_impl::EffectSystem_impl(TimeLibrary::ITimeSystem* timeSystem) : timeSystem(timeSystem)
{
}

EffectSystem_impl::~EffectSystem_impl()
{
    ReleaseAll();
    for (Slot& slot : slots)
    {
        if (slot.effect != nullptr)
        {
            slot.effect->DetachFromSystem();
            slot = {};
        }
    }
}

int EffectSystem_impl::FindFreeSlot() const
{
    for (int id = 1; id < kSlotCount; ++id)
    {
        if (slots[static_cast<std::size_t>(id)].effect == nullptr)
        {
            return id;
        }
    }
    return 0;
}

template <class Kind> Kind* EffectSystem_impl::Make(EffectMessageObserver* observer)
{
    ZADI_REQUIRE_GAME_LOCK();
    const int id = FindFreeSlot();
    if (id == 0)
    {
        return nullptr;
    }
    std::unique_ptr<Kind> effect;
    try
    {
        effect = std::make_unique<Kind>(*this, id, observer);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    if (!effect->HasTimeObject())
    {
        return nullptr;
    }
    slots[static_cast<std::size_t>(id)] = {effect.get(), false};
    return effect.release();
}

IState2MoveEffect* EffectSystem_impl::CreateMoveEffect(EffectMessageObserver* observer,
                                                       ControlLibrary::IVisibleObject* object,
                                                       int durationMs)
{
    State2MoveEffectImpl* effect = Make<State2MoveEffectImpl>(observer);
    if (effect != nullptr)
    {
        effect->SetDuration(durationMs);
        effect->SetVO(object);
    }
    return effect;
}

ITimerEffect* EffectSystem_impl::CreateTimerEffect(EffectMessageObserver* observer,
                                                   ControlLibrary::IStringVO* text, int durationMs)
{
    TimerEffectImpl* effect = Make<TimerEffectImpl>(observer);
    if (effect != nullptr)
    {
        effect->SetDuration(durationMs);
        effect->SetVO(text);
    }
    return effect;
}

ISwitcherVoEffect* EffectSystem_impl::CreateSwitcherEffect(EffectMessageObserver* observer)
{
    return Make<SwitcherEffectImpl>(observer);
}

IAnimationEffect* EffectSystem_impl::CreateAnimationEffect(EffectMessageObserver* observer)
{
    return Make<AnimationEffectImpl>(observer);
}

void EffectSystem_impl::ReleaseEffect(IEffect* effect)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (effect == nullptr)
    {
        return;
    }
    // Found by address, not by asking the effect: a second release of the
    // same pointer finds its slot empty (or another effect there) and does
    // nothing.
    for (int id = 1; id < kSlotCount; ++id)
    {
        Slot& slot = slots[static_cast<std::size_t>(id)];
        if (slot.effect == nullptr || slot.clone || &slot.effect->AsEffect() != effect)
        {
            continue;
        }
        EffectBase* found = slot.effect;
        if (effect->IsRunning())
        {
            effect->Stop();
        }
        slot = {};
        found->Retire();
        return;
    }
}

void EffectSystem_impl::ReleaseAll()
{
    ZADI_REQUIRE_GAME_LOCK();
    for (Slot& slot : slots)
    {
        if (slot.effect != nullptr && !slot.clone)
        {
            EffectBase* effect = slot.effect;
            slot = {};
            effect->Retire();
        }
    }
}

void EffectSystem_impl::HoldForClone(int id, EffectBase* clone)
{
    slots[static_cast<std::size_t>(id)] = {clone, true};
}

void EffectSystem_impl::Forget(int id, const EffectBase* effect)
{
    if (id > 0 && id < kSlotCount && slots[static_cast<std::size_t>(id)].effect == effect)
    {
        slots[static_cast<std::size_t>(id)] = {};
    }
}

int EffectSystem_impl::CountInUse() const
{
    int count = 0;
    for (const Slot& slot : slots)
    {
        count += slot.effect != nullptr ? 1 : 0;
    }
    return count;
}

EffectSystem_impl* CreateEffectSystem(TimeLibrary::ITimeSystem* timeSystem)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (theEffectSystem == nullptr)
    {
        theEffectSystem = new (std::nothrow) EffectSystem_impl(timeSystem);
    }
    else
    {
        theEffectSystem->SetTimeSystem(timeSystem);
    }
    return theEffectSystem;
}

IEffectSystem* GetEffectSystem()
{
    return theEffectSystem;
}

void ReleaseAllEffects()
{
    if (theEffectSystem != nullptr)
    {
        theEffectSystem->ReleaseAll();
    }
}

void DestroyEffectSystem()
{
    ZADI_REQUIRE_GAME_LOCK();
    delete theEffectSystem;
    theEffectSystem = nullptr;
}

} // namespace EffectLibrary
