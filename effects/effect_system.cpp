// The effect system: the slot table, creation and release of effects, and the module functions.
// SPDX-License-Identifier: MIT
#include "effects/internal/effect_system_impl.h"

#include "common/game_lock.h"
#include "effects/internal/animation_effect.h"
#include "effects/internal/effect_base.h"
#include "effects/internal/move_effect.h"
#include "effects/internal/switcher_effect.h"
#include "effects/internal/timer_effect.h"

#include <cassert>
#include <memory>
#include <new>

namespace EffectLibrary
{

namespace
{

// The single system of the process: set by CreateEffectSystem, cleared by DestroyEffectSystem, and
// read by GetEffectSystem and ReleaseAllEffects without asserting the game lock.
EffectSystem_impl* theEffectSystem = nullptr;

} // namespace

EffectSystem_impl::EffectSystem_impl(TimeLibrary::ITimeSystem* timeSystem) : timeSystem(timeSystem)
{
}

EffectSystem_impl::~EffectSystem_impl()
{
    // Registered effects are deleted first, so the loop below meets only clones, which belong to
    // their callers and are not deleted here.
    ReleaseAll();
    // Clones still alive stop reporting back.
    for (int index = table.FirstIndex(); index < table.Capacity(); ++index)
    {
        if (EffectBase* clone = table.At(index))
        {
            // Detached before the slot is freed, so the clone's later destructor does not try to
            // empty a slot in a table that is gone.
            clone->DetachFromSystem();
            table.Free(clone->GetSlot());
        }
    }
}

bool EffectSystem_impl::TakeSlot(EffectBase& effect, bool isClone)
{
    // The table keeps both the base and the public IEffect pointer, so IsLive can later recognise
    // a pointer given back through the interface; index 0 means no slot, since the table starts at
    // index 1.
    const CommonLibrary::SlotId slot = table.Take(&effect, &effect.AsEffect());
    if (slot.index == 0)
    {
        return false;
    }
    effect.SetSlot(slot, isClone);
    return true;
}

template <class Kind> Kind* EffectSystem_impl::Make(EffectMessageObserver* observer)
{
    ZADI_REQUIRE_GAME_LOCK();
    // Clones count too: with 2048 slots from index 1, creation stops at 2047 live entries, before
    // anything is allocated.
    if (table.Count() >= table.Capacity() - table.FirstIndex())
    {
        return nullptr;
    }
    // Held in a unique_ptr so an effect that gets no time object or no slot is deleted on the way
    // out and never handed out.
    std::unique_ptr<Kind> effect;
    try
    {
        effect = std::make_unique<Kind>(*this, observer);
    }
    catch (const std::bad_alloc&)
    {
        // Only running out of memory is turned into null; any other exception from a constructor
        // goes to the caller.
        return nullptr;
    }
    // The time object is checked before a slot is taken, so a slot is never filled by an effect
    // that is about to be deleted.
    if (!effect->HasTimeObject() || !TakeSlot(*effect, false))
    {
        return nullptr;
    }
    // From here the table refers to the effect; it is deleted through ReleaseEffect, ReleaseAll
    // or, for the effect system's end, the destructor.
    return effect.release();
}

IState2MoveEffect* EffectSystem_impl::CreateMoveEffect(EffectMessageObserver* observer,
                                                       ControlLibrary::IVisibleObject* object,
                                                       int durationMs)
{
    State2MoveEffectImpl* effect = Make<State2MoveEffectImpl>(observer);
    if (effect != nullptr)
    {
        // Make returns the effect unconfigured, so the duration and object are set here; a null
        // object is kept for SetVO later.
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

void EffectSystem_impl::ReleaseGivenEffect(IEffect* effect)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (effect == nullptr)
    {
        return;
    }
    // Checked before the pointer is read: a copy kept after its effect was
    // released points at freed memory, or at whatever was made there since.
    assert(table.IsLive(effect) && "an effect released twice through a stale copy");
    // Checked on the raw pointer before dynamic_cast, which would read the object itself.
    if (!table.IsLive(effect))
    {
        return;
    }
    auto* found = dynamic_cast<EffectBase*>(effect);
    // Holds checks that the slot still belongs to this very object; clones keep their slots but
    // are left to their owners.
    if (found == nullptr || found->IsClone() || !table.Holds(found->GetSlot(), found))
    {
        return;
    }
    if (effect->IsRunning())
    {
        effect->Stop();
    }
    // The slot is emptied before Retire, which expects its slot already freed and may delete the
    // effect at once.
    table.Free(found->GetSlot());
    found->Retire();
}

void EffectSystem_impl::ReleaseAll()
{
    ZADI_REQUIRE_GAME_LOCK();
    for (int index = table.FirstIndex(); index < table.Capacity(); ++index)
    {
        EffectBase* effect = table.At(index);
        // No Stop here, unlike ReleaseGivenEffect: this runs once the clock has stopped.
        if (effect != nullptr && !effect->IsClone())
        {
            table.Free(effect->GetSlot());
            effect->Retire();
        }
    }
}

void EffectSystem_impl::Forget(const EffectBase& effect)
{
    table.Free(effect.GetSlot());
}

int EffectSystem_impl::CountInUse() const
{
    // Clones holding slots are counted as well.
    return table.Count();
}

EffectSystem_impl* CreateEffectSystem(TimeLibrary::ITimeSystem* timeSystem)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (theEffectSystem == nullptr)
    {
        // On failure the pointer stays null, so a later call tries again.
        theEffectSystem = new (std::nothrow) EffectSystem_impl(timeSystem);
    }
    else
    {
        // A second call keeps the existing system and its effects and only replaces the time
        // system it holds.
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
    // The destructor releases every registered effect and detaches clones; the pointer is cleared
    // afterwards so GetEffectSystem then returns null.
    delete theEffectSystem;
    theEffectSystem = nullptr;
}

} // namespace EffectLibrary
