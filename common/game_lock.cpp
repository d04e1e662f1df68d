// The process-wide game lock and the window thread's identity.
// SPDX-License-Identifier: MIT
#include "common/game_lock.h"

namespace CommonLibrary
{

void GameLockMutex::lock()
{
    mutex.lock();
    owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    ++depth;
}

bool GameLockMutex::try_lock()
{
    if (!mutex.try_lock())
        return false;
    owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    ++depth;
    return true;
}

void GameLockMutex::unlock()
{
    assert(IsHeldByCurrentThread() && "the game lock is released by a thread that does not hold it");
    if (--depth == 0)
        owner.store(std::thread::id{}, std::memory_order_relaxed);
    mutex.unlock();
}

bool GameLockMutex::IsHeldByCurrentThread() const
{
    // Only the owner itself can see its own id here, so a relaxed load is
    // exact for the question "do I hold it".
    return owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

int GameLockMutex::Depth() const
{
    return IsHeldByCurrentThread() ? depth : 0;
}

GameLockMutex& GameLock()
{
    static GameLockMutex lock;
    return lock;
}

namespace
{
std::atomic<std::thread::id> mainThread{};
}

void SetMainThread(std::thread::id id)
{
    mainThread.store(id, std::memory_order_relaxed);
}

bool IsMainThread()
{
    const std::thread::id marked = mainThread.load(std::memory_order_relaxed);
    return marked == std::thread::id{} || marked == std::this_thread::get_id();
}

} // namespace CommonLibrary
