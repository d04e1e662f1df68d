// Slots with generations: the registry of time objects, effects and visual objects.
// SPDX-License-Identifier: MIT
//
// Rules of the table:
// - A slot holds one object (not owned) and a generation that grows every
//   time the slot is emptied. A SlotId (index plus generation) names the
//   object that held the slot when the id was given; once that object has
//   left, the id is stale and Get answers null, whatever holds the slot now.
//   Get, Holds and Free are O(1).
// - Take hands out the lowest free index, so that a pass over the table in
//   index order visits objects in a stable order.
// - With assertions on, the table also keeps the address callers hold of
//   every object (its face): a release entry asks IsLive before it reads a
//   pointer, so that a pointer to an object already gone is caught instead
//   of being read.
// - No lock of its own: the owner guards it (the game lock).
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>
#ifndef NDEBUG
#include <unordered_set>
#endif

namespace CommonLibrary
{

struct SlotId
{
    int index = 0;
    std::uint32_t generation = 0;

    bool operator==(const SlotId& other) const
    {
        return index == other.index && generation == other.generation;
    }
    bool operator!=(const SlotId& other) const { return !(*this == other); }
};

template <class T> class SlotTable
{
  public:
    // Indices run firstIndex..capacity - 1; those below are never handed out.
    SlotTable(int capacity, int firstIndex)
        : slots(static_cast<std::size_t>(capacity)), firstIndex(firstIndex), lowestFree(firstIndex)
    {
    }

    // The lowest free slot now holds the object; face is the address callers
    // hold (the object itself when null). Index 0 (no slot) when the table is
    // full.
    SlotId Take(T* object, const void* face = nullptr)
    {
        assert(object != nullptr && "a slot holds an object");
        for (int index = lowestFree; index < Capacity(); ++index)
        {
            Slot& slot = slots[static_cast<std::size_t>(index)];
            if (slot.object == nullptr)
            {
                slot.object = object;
                lowestFree = index + 1;
                ++count;
#ifndef NDEBUG
                slot.face = face != nullptr ? face : object;
                live.insert(slot.face);
#else
                // Only the debug registry of addresses keeps it.
                (void)face;
#endif
                return SlotId{index, slot.generation};
            }
        }
        lowestFree = Capacity();
        return SlotId{};
    }

    // The object the id names, or null when it is stale or names no slot.
    T* Get(SlotId id) const
    {
        if (id.index < firstIndex || id.index >= Capacity())
        {
            return nullptr;
        }
        const Slot& slot = slots[static_cast<std::size_t>(id.index)];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

    bool Holds(SlotId id, const T* object) const
    {
        return object != nullptr && Get(id) == object;
    }

    // Whatever holds the slot at that index now (for passes in index order).
    T* At(int index) const
    {
        return slots[static_cast<std::size_t>(index)].object;
    }

    // Empties the slot the id names; false, changing nothing, when it is stale.
    bool Free(SlotId id)
    {
        T* object = Get(id);
        if (object == nullptr)
        {
            return false;
        }
        Slot& slot = slots[static_cast<std::size_t>(id.index)];
        slot.object = nullptr;
        ++slot.generation;
        --count;
        if (id.index < lowestFree)
        {
            lowestFree = id.index;
        }
#ifndef NDEBUG
        live.erase(slot.face);
        slot.face = nullptr;
#endif
        return true;
    }

    // Debug check for release entries: true when the address is the face of
    // an object the table holds. Always true without assertions.
    bool IsLive(const void* face) const
    {
#ifndef NDEBUG
        return live.count(face) != 0;
#else
        (void)face;
        return true;
#endif
    }

    int Capacity() const
    {
        return static_cast<int>(slots.size());
    }
    int FirstIndex() const
    {
        return firstIndex;
    }
    int Count() const
    {
        return count;
    }

  private:
    struct Slot
    {
        T* object = nullptr;
        std::uint32_t generation = 1;
#ifndef NDEBUG
        const void* face = nullptr;
#endif
    };

    std::vector<Slot> slots;
    const int firstIndex;
    // No free slot lies below it.
    int lowestFree;
    int count = 0;
#ifndef NDEBUG
    std::unordered_set<const void*> live;
#endif
};

} // namespace CommonLibrary
