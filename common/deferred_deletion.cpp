// Deleting later at one known point: the pass depth and the queue of deletions.
// SPDX-License-Identifier: MIT
#include "common/deferred_deletion.h"

#include "common/game_lock.h"

#include <vector>

namespace CommonLibrary
{

namespace
{

struct PendingDeletion
{
    void* object;
    void (*destroy)(void*);
};

// Guarded by the game lock.
struct DeletionQueue
{
    DeletionQueue() { pending.reserve(64); }

    int depth = 0;
    // True while the outermost pass carries out its deletions: a destructor
    // may open a pass of its own, whose end must not run the queue again.
    bool draining = false;
    std::vector<PendingDeletion> pending;
};

DeletionQueue& Queue()
{
    static DeletionQueue queue;
    return queue;
}

} // namespace

PassScope::PassScope()
{
    ZADI_REQUIRE_GAME_LOCK();
    ++Queue().depth;
}

PassScope::~PassScope()
{
    DeletionQueue& queue = Queue();
    if (--queue.depth > 0 || queue.draining)
    {
        return;
    }
    // Oldest first; a destructor may release more (an effect gives back its
    // time object), which is deleted at once now that no pass is under way,
    // or joins the end of this queue when the destructor opened a pass.
    queue.draining = true;
    for (std::size_t i = 0; i < queue.pending.size(); ++i)
    {
        const PendingDeletion doomed = queue.pending[i];
        doomed.destroy(doomed.object);
    }
    queue.pending.clear();
    queue.draining = false;
}

bool IsPassUnderway()
{
    ZADI_REQUIRE_GAME_LOCK();
    return Queue().depth > 0;
}

void DeleteAfterPass(void* object, void (*destroy)(void*))
{
    ZADI_REQUIRE_GAME_LOCK();
    if (object == nullptr)
    {
        return;
    }
    DeletionQueue& queue = Queue();
    if (queue.depth > 0)
    {
        queue.pending.push_back(PendingDeletion{object, destroy});
        return;
    }
    destroy(object);
}

int PendingDeletionCount()
{
    ZADI_REQUIRE_GAME_LOCK();
    return static_cast<int>(Queue().pending.size());
}

} // namespace CommonLibrary
