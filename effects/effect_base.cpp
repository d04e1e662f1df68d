// What every effect kind shares: its time object, its observer and its lifetime rules.
// SPDX-License-Identifier: MIT
#include "effects/internal/effect_base.h"

#include "effects/internal/effect_system_impl.h"

#include <cassert>

namespace EffectLibrary
{

EffectBase::BusyScope::~BusyScope()
{
    if (--effect.busyDepth == 0 && effect.retired)
    {
        delete &effect;
    }
}

EffectBase::EffectBase(EffectSystem_impl& system, int id, EffectMessageObserver* observer)
    : id(id), system(&system), timeSystem(system.GetTimeSystem()), observer(observer)
{
    if (timeSystem != nullptr)
    {
        timeObject = timeSystem->CreateTimeObject(this, -1, 0);
    }
}

EffectBase::~EffectBase()
{
    assert(busyDepth == 0 && "an effect is deleted inside its own notification");
    if (timeObject != nullptr)
    {
        timeObject->Stop();
        timeSystem->ReleaseTimeObject(timeObject);
    }
    if (system != nullptr)
    {
        system->Forget(id, this);
    }
}

void EffectBase::Retire()
{
    retired = true;
    system = nullptr;
    timeObject->Stop();
    if (busyDepth == 0)
    {
        delete this;
    }
}

void EffectBase::OnTimeObjectStart(int /*timeObjectId*/)
{
    BusyScope busy(*this);
    if (!retired)
    {
        HandleStart();
    }
}

void EffectBase::OnTimeObjectSignal(int /*timeObjectId*/)
{
    BusyScope busy(*this);
    Notify(&EffectMessageObserver::OnEffectSignal);
}

void EffectBase::OnTimeObjectFinish(int /*timeObjectId*/)
{
    BusyScope busy(*this);
    // The time object runs again when its last tick restarted it: this finish
    // belongs to the run that ended, and the new run must not see it.
    if (!retired && !timeObject->IsRunning())
    {
        HandleFinish();
    }
}

void EffectBase::OnTimeObjectTick(int /*timeObjectId*/)
{
    BusyScope busy(*this);
    if (!retired)
    {
        HandleTick();
    }
}

void EffectBase::Notify(void (EffectMessageObserver::*notification)(int))
{
    if (observer != nullptr && !retired)
    {
        (observer->*notification)(id);
    }
}

} // namespace EffectLibrary
