// The process-wide game lock that serialises the window thread and the clock thread.
// SPDX-License-Identifier: MIT
//
// Both threads change game state. The clock thread holds this lock for each
// pass over the time objects; the window thread holds it while it dispatches
// one queued input message, runs one update or runs the draw pass. Presenting
// a finished frame happens outside it.
//
// Lock order: clock lock, then the game lock, then the time system, time
// object and factory locks. Never stop the clock (which waits for the clock
// thread) while holding the game lock. The lock is recursive: code called
// under it may take it again.
//
// The lock knows its owner and depth, so entry points can check their rules:
// ZADI_REQUIRE_GAME_LOCK() at the top of a function that must run under the
// lock, ZADI_REQUIRE_MAIN_THREAD() where only the window thread may call.
// Both are assertions: on in the test builds, gone with NDEBUG.
#pragma once

#include <atomic>
#include <cassert>
#include <mutex>
#include <thread>

namespace CommonLibrary
{

// A recursive mutex that counts its owner's depth; usable with the standard
// lock guards.
class GameLockMutex
{
public:
    void lock();
    bool try_lock();
    void unlock();

    // True when the calling thread holds the lock (at any depth).
    bool IsHeldByCurrentThread() const;
    // How many times the calling thread holds it; 0 for any other thread.
    int Depth() const;

private:
    std::recursive_mutex mutex;
    std::atomic<std::thread::id> owner{};
    int depth = 0; // written only by the owner
};

GameLockMutex& GameLock();

// True when the calling thread holds the game lock.
inline bool IsGameLockHeld() { return GameLock().IsHeldByCurrentThread(); }

// The window (main) thread: the one that runs the main loop and may call SDL.
// The kernel marks it before anything else starts; until then (and in tests
// that never mark it) every thread counts as the main thread.
void SetMainThread(std::thread::id id = std::this_thread::get_id());
bool IsMainThread();

// Holds the game lock for one scope.
class GameLockGuard
{
public:
    GameLockGuard() : guard(GameLock()) {}

private:
    std::scoped_lock<GameLockMutex> guard;
};

} // namespace CommonLibrary

#define ZADI_REQUIRE_GAME_LOCK() \
    assert(::CommonLibrary::IsGameLockHeld() && "this call needs the game lock held")
#define ZADI_REQUIRE_MAIN_THREAD() \
    assert(::CommonLibrary::IsMainThread() && "this call belongs to the window thread")
