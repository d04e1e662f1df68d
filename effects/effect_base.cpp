// What every effect kind shares: its time object, its observer and its lifetime rules.
// SPDX-License-Identifier: MIT
#include "effects/internal/effect_base.h"

#include "common/deferred_deletion.h"
#include "effects/internal/effect_system_impl.h"

namespace EffectLibrary
{

EffectBase::EffectBase(EffectSystem_impl& system, EffectMessageObserver* observer)
    : system(&system), timeSystem(system.GetTimeSystem()), observer(observer)
{
    if (timeSystem != nullptr)
    {
        timeObject = timeSystem->CreateTimeObject(this, -1, 0);
    }
}

EffectBase::~EffectBase()
{
    if (timeObject != nullptr)
    {
        timeObject->Stop();
        timeSystem->ReleaseTimeObject(timeObject);
    }
    if (system != nullptr)
    {
        system->Forget(*this);
    }
}

void EffectBase::Retire()
{
    retired = true;
    system = nullptr;
    timeObject->Stop();
    CommonLibrary::DeleteAfterPass(this,
                                   [](void* effect) { delete static_cast<EffectBase*>(effect); });
}

void EffectBase::OnTimeObjectStart(int /*timeObjectId*/)
{
    if (!retired)
    {
        HandleStart();
    }
}

void EffectBase::OnTimeObjectSignal(int /*timeObjectId*/)
{
    Notify(&EffectMessageObserver::OnEffectSignal);
}

void EffectBase::OnTimeObjectFinish(int /*timeObjectId*/)
{
    // The time object runs again when its last tick restarted it: this finish
    // belongs to the run that ended, and the new run must not see it.
    if (!retired && !timeObject->IsRunning())
    {
        HandleFinish();
    }
}

void EffectBase::OnTimeObjectTick(int /*timeObjectId*/)
{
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
