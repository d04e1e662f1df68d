// IdPool: ids handed out from 2 upward, the smallest free one first.
// SPDX-License-Identifier: MIT
#include "controls/internal/id_pool.h"

#include <limits>

namespace ControlLibrary
{

// Hands out ids above kBase under one mutex. Without reuse, ids only climb from highest, Free does
// nothing and IsInUse answers by range. With reuse, inUse holds each live id and Allocate fills
// the smallest gap. Either way, -1 means the next id would overflow int.
int IdPool::Allocate()
{
    std::scoped_lock lock(mutex);
    if (!reuse)
    {
        if (highest == std::numeric_limits<int>::max())
        {
            return -1;
        }
        return ++highest;
    }
    int candidate = kBase + 1;
    // The walk needs inUse to yield ascending ids: with kBase+1, kBase+2 and kBase+4 held, it
    // stops at kBase+3.
    for (const int used : inUse)
    {
        if (used != candidate)
        {
            break;
        }
        if (candidate == std::numeric_limits<int>::max())
        {
            return -1;
        }
        ++candidate;
    }
    inUse.insert(candidate);
    if (candidate > highest)
    {
        highest = candidate;
    }
    return candidate;
}

void IdPool::Free(int id)
{
    std::scoped_lock lock(mutex);
    if (reuse)
    {
        inUse.erase(id);
    }
}

bool IdPool::IsInUse(int id) const
{
    std::scoped_lock lock(mutex);
    if (reuse)
    {
        return inUse.count(id) != 0;
    }
    return id > kBase && id <= highest;
}

} // namespace ControlLibrary
