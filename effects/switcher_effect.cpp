// The switcher: one object of a list shown at a time, the next one every period.
// SPDX-License-Identifier: MIT
#include "effects/internal/switcher_effect.h"
#include "common/deferred_deletion.h"

#include "controls/visible_object.h"

namespace EffectLibrary
{

// Holds no state of its own; objects, current, period and hideAtEnd keep their defaults until
// AddVO, SetPeriod and SetHideAtEnd fill them.
SwitcherEffectImpl::SwitcherEffectImpl(EffectSystem_impl& system, EffectMessageObserver* observer)
    : EffectImpl(system, observer)
{
}

// Returns null when the index is past the list, as with an empty list and current 0.
ControlLibrary::IVisibleObject* SwitcherEffectImpl::Current() const
{
    return current < objects.size() ? objects[current] : nullptr;
}

// The duration is ignored: Start makes the clock endless, so the switching goes on until Stop.
void SwitcherEffectImpl::SetDuration(int /*durationMs*/)
{
    ZADI_REQUIRE_GAME_LOCK();
}

bool SwitcherEffectImpl::Start(bool startPaused, std::uint16_t delayMs)
{
    ZADI_REQUIRE_GAME_LOCK();
    CommonLibrary::PassScope pass;
    // Without a positive period or at least one object, nothing starts and false is returned.
    if (period <= 0 || objects.empty())
    {
        return false;
    }
    timeObject->SetPeriod(period);
    timeObject->SetDuration(-1);
    timeObject->SetEndless(true);
    // Start does not show an object itself; the first tick leaves index 0 and shows index 1, so
    // three objects are shown 1, 2, 0, 1, and so on.
    current = 0;
    return timeObject->Start(startPaused, delayMs);
}

void SwitcherEffectImpl::Stop()
{
    ZADI_REQUIRE_GAME_LOCK();
    timeObject->Stop();
}

void SwitcherEffectImpl::SetVisible(bool visible)
{
    ZADI_REQUIRE_GAME_LOCK();
    ControlLibrary::IVisibleObject* shown = Current();
    // Hiding pauses a running clock so no tick shows an object while the switcher is hidden.
    if (!visible && timeObject->IsRunning())
    {
        timeObject->SetPaused(true);
    }
    if (shown != nullptr)
    {
        shown->SetVisible(visible);
    }
}

void SwitcherEffectImpl::AddVO(ControlLibrary::IVisibleObject* object)
{
    ZADI_REQUIRE_GAME_LOCK();
    // Null objects are never stored, so each stored object can be dereferenced in HandleTick.
    if (object != nullptr)
    {
        objects.push_back(object);
    }
}

void SwitcherEffectImpl::SetPeriod(std::int16_t periodMs)
{
    ZADI_REQUIRE_GAME_LOCK();
    period = periodMs;
}

void SwitcherEffectImpl::SetHideAtEnd(bool hide)
{
    ZADI_REQUIRE_GAME_LOCK();
    hideAtEnd = hide;
}

void SwitcherEffectImpl::HandleTick()
{
    if (objects.empty())
    {
        return;
    }
    ControlLibrary::IVisibleObject* leaving = Current();
    // Wraps to the start after the last object: with three objects, current 2 becomes 0.
    current = current + 1 < objects.size() ? current + 1 : 0;
    if (leaving != nullptr)
    {
        leaving->SetVisible(false);
    }
    objects[current]->SetVisible(true);
    Notify(&EffectMessageObserver::OnEffectStep);
}

void SwitcherEffectImpl::HandleFinish()
{
    // The last shown object stays visible at the end unless hideAtEnd was set.
    if (hideAtEnd && Current() != nullptr)
    {
        Current()->SetVisible(false);
    }
    Notify(&EffectMessageObserver::OnEffectFinish);
}

} // namespace EffectLibrary
