// The time system: the slot table, the per-tick pass and the process-wide singleton.
// SPDX-License-Identifier: MIT
#include "time/time_system_impl.h"

#include "time/internal/time_object_impl.h"

#include "common/deferred_deletion.h"

#include <cassert>
#include <new>

namespace TimeLibrary
{

namespace
{

std::atomic<TimeSystem_impl*> theTimeSystem{nullptr};

} // namespace

TimeSystem_impl::~TimeSystem_impl()
{
    StopClock();
    ReleaseAll();
}

std::uint64_t TimeSystem_impl::GetTime() const
{
    return now.load(std::memory_order_relaxed);
}

ITimeObject* TimeSystem_impl::CreateTimeObject(TimeObjectMessageObserver* observer, int durationMs,
                                               int periodMs)
{
    EntryLock lock(*this);
    auto* object = new (std::nothrow) TimeObject_impl(*this, observer, durationMs, periodMs);
    if (object == nullptr)
    {
        return nullptr;
    }
    const CommonLibrary::SlotId slot = table.Take(object, static_cast<ITimeObject*>(object));
    if (slot.index == 0)
    {
        object->Retire();
        return nullptr;
    }
    object->SetSlot(slot);
    return object;
}

void TimeSystem_impl::ReleaseTimeObject(ITimeObject*& object)
{
    ZADI_REQUIRE_GAME_LOCK();
    ITimeObject* released = object;
    object = nullptr;
    if (released == nullptr)
    {
        return;
    }
    EntryLock lock(*this);
    // Checked before the pointer is read: a copy kept after its object was
    // released points at freed memory, or at whatever was made there since.
    assert(table.IsLive(released) && "a time object released twice through a stale copy");
    if (!table.IsLive(released))
    {
        return;
    }
    auto* impl = static_cast<TimeObject_impl*>(released);
    if (table.Free(impl->GetSlot()))
    {
        impl->Retire();
    }
}

void TimeSystem_impl::ReleaseAll()
{
    EntryLock lock(*this);
    for (int index = table.FirstIndex(); index < table.Capacity(); ++index)
    {
        if (TimeObject_impl* object = table.At(index))
        {
            table.Free(object->GetSlot());
            object->Retire();
        }
    }
}

void TimeSystem_impl::TickAll()
{
    EntryLock lock(*this);
    // Objects released by a notification of this pass are deleted when it ends.
    CommonLibrary::PassScope pass;
    for (int index = table.FirstIndex(); index < table.Capacity(); ++index)
    {
        TimeObject_impl* object = table.At(index);
        if (object != nullptr && object->IsRunning() && !object->IsPaused())
        {
            object->Advance();
        }
    }
    now.fetch_add(kStepMs, std::memory_order_relaxed);
}

TimeSystem_impl* CreateTimeSystem()
{
    TimeSystem_impl* existing = theTimeSystem.load(std::memory_order_acquire);
    if (existing != nullptr)
    {
        return existing;
    }
    auto* created = new (std::nothrow) TimeSystem_impl();
    theTimeSystem.store(created, std::memory_order_release);
    return created;
}

ITimeSystem* GetTimeSystem()
{
    return theTimeSystem.load(std::memory_order_acquire);
}

void DestroyTimeSystem()
{
    TimeSystem_impl* system = theTimeSystem.load(std::memory_order_acquire);
    if (system == nullptr)
    {
        return;
    }
    // The clock stops first: its notifications may still ask for the time system.
    system->StopClock();
    theTimeSystem.store(nullptr, std::memory_order_release);
    delete system;
}

} // namespace TimeLibrary
