// ObjectRegistry: every live visual-object handle, its slot and its id.
// SPDX-License-Identifier: MIT
#include "controls/internal/object_registry.h"

#include "controls/internal/bridge_to_vo.h"

#include <cassert>

namespace ControlLibrary
{

// Takes ownership of the handle and asks the table for a slot holding both the handle and its
// visible object. On success the handle learns its slot and is returned as a raw pointer released
// from the unique_ptr. On a null handle or a failed take it returns null, and the unique_ptr
// deletes the handle on return.
IBridgeToVO* ObjectRegistry::Register(std::unique_ptr<IBridgeToVO> handle)
{
    if (handle == nullptr)
    {
        return nullptr;
    }
    const CommonLibrary::SlotId slot = table.Take(handle.get(), handle->GetVisibleObject());
    // A slot index of 0 means the table had no slot to give.
    if (slot.index == 0)
    {
        return nullptr;
    }
    // The slot is stored before the release so that Unregister and FindHandle can check the handle
    // against the table later.
    handle->SetSlot(slot);
    return handle.release();
}

bool ObjectRegistry::Unregister(IBridgeToVO& handle)
{
    return table.Free(handle.GetSlot());
}

IBridgeToVO* ObjectRegistry::FindHandle(const IVisibleObject* object) const
{
    if (object == nullptr)
    {
        return nullptr;
    }
    // In builds with asserts this stops at once; otherwise the check below answers null.
    assert(table.IsLive(object) && "a visual object that is gone, or not made here");
    if (!table.IsLive(object))
    {
        return nullptr;
    }
    // The cast must give a handle that the table still holds at that handle's own slot, so a slot
    // freed and taken by another handle does not match.
    auto* handle = dynamic_cast<IBridgeToVO*>(const_cast<IVisibleObject*>(object));
    return handle != nullptr && table.Holds(handle->GetSlot(), handle) ? handle : nullptr;
}

VisibleObject_impl* ObjectRegistry::FindImpl(const IVisibleObject* object) const
{
    IBridgeToVO* handle = FindHandle(object);
    return handle != nullptr ? &handle->GetImpl() : nullptr;
}

IBridgeToVO* ObjectRegistry::FindHandleById(int id) const
{
    // A linear scan from the table's first index up to its capacity, skipping empty slots; the
    // first handle with the id wins.
    for (int index = table.FirstIndex(); index < table.Capacity(); ++index)
    {
        IBridgeToVO* handle = table.At(index);
        if (handle != nullptr && handle->GetObjectId() == id)
        {
            return handle;
        }
    }
    return nullptr;
}

} // namespace ControlLibrary
