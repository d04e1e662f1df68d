// IdPool: ids handed out from 2 upward, the smallest free one first.
// SPDX-License-Identifier: MIT
//
// Rules of the pool:
// - Allocate returns the smallest id above the base (1) that is not in use.
//   A pool that never reuses (visual objects) keeps every id it handed out,
//   so ids keep rising for the life of the process; a reusing pool (sounds)
//   takes ids back with Free.
// - Safe from any thread: each pool has its own lock.
#pragma once

#include <mutex>
#include <set>

namespace ControlLibrary
{

class IdPool
{
  public:
    static constexpr int kBase = 1;

    explicit IdPool(bool reuseIds) : reuse(reuseIds) {}

    // The next id; -1 when the int range is exhausted.
    [[nodiscard]] int Allocate();
    // Gives the id back (a reusing pool only); unknown ids are ignored.
    void Free(int id);
    [[nodiscard]] bool IsInUse(int id) const;

  private:
    mutable std::mutex mutex;
    const bool reuse;
    // Ids in use of a reusing pool.
    std::set<int> inUse;
    // The highest id handed out so far.
    int highest = kBase;
};

} // namespace ControlLibrary
