// ObjectRegistry: every live visual-object handle, its slot and its id.
// SPDX-License-Identifier: MIT
//
// Rules of the registry:
// - A slot table (common/slot_table.h) of at most kMaxObjects handles; each
//   handle knows its slot, so finding it and giving it back are O(1). The
//   address a caller holds is checked against the table only in builds with
//   assertions.
// - Object ids come from a pool that never reuses them: an id names one
//   object for the life of the process.
// - It owns no handle: the factory deletes them (common/deferred_deletion.h).
// - Used with the game lock held.
#pragma once

#include "common/slot_table.h"
#include "controls/internal/id_pool.h"

#include <memory>

namespace ControlLibrary
{

class IBridgeToVO;
class IVisibleObject;
class VisibleObject_impl;

class ObjectRegistry
{
  public:
    static constexpr int kMaxObjects = 10240;

    ObjectRegistry() = default;
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // A fresh object id; -1 when the ids are exhausted.
    [[nodiscard]] int AllocateObjectId() { return objectIds.Allocate(); }
    // Registers a handle made with an id from AllocateObjectId; returns it,
    // or null (the handle deleted) when the registry is full.
    IBridgeToVO* Register(std::unique_ptr<IBridgeToVO> handle);
    // The handle leaves its slot; false, changing nothing, when it holds none.
    bool Unregister(IBridgeToVO& handle);

    // The live handle behind an object pointer, in O(1); null for null. The
    // pointer must name a live object (asserted in builds with assertions,
    // where a pointer the registry does not hold gives null).
    [[nodiscard]] IBridgeToVO* FindHandle(const IVisibleObject* object) const;
    [[nodiscard]] VisibleObject_impl* FindImpl(const IVisibleObject* object) const;
    // The live handle in a slot, or null when that object has left it.
    [[nodiscard]] IBridgeToVO* FindHandle(CommonLibrary::SlotId slot) const
    {
        return table.Get(slot);
    }
    // By the object's id, for tests and diagnostics: a walk over the table.
    [[nodiscard]] IBridgeToVO* FindHandleById(int id) const;
    [[nodiscard]] int GetObjectCount() const { return table.Count(); }

    // Passes in slot order: indices FirstIndex() .. EndIndex() - 1, each
    // holding a handle or null. A slot read when it is visited, so handles
    // registered or unregistered meanwhile are seen or skipped accordingly.
    [[nodiscard]] int FirstIndex() const { return table.FirstIndex(); }
    [[nodiscard]] int EndIndex() const { return table.Capacity(); }
    [[nodiscard]] IBridgeToVO* At(int index) const { return table.At(index); }

  private:
    CommonLibrary::SlotTable<IBridgeToVO> table{kMaxObjects + 1, 1};
    IdPool objectIds{false};
};

} // namespace ControlLibrary
