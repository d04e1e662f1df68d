// The time library and the game lock: every entry takes it before the time system's own lock.
// SPDX-License-Identifier: MIT
#include "common/game_lock.h"
#include "time/time_system_impl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace
{

using CommonLibrary::GameLockGuard;
using CommonLibrary::IsGameLockHeld;
using TimeLibrary::ITimeObject;
using TimeLibrary::TimeObjectMessageObserver;
using TimeLibrary::TimeSystem_impl;

// Notes for every notification whether the game lock was held when it came.
class LockWitness : public TimeObjectMessageObserver
{
  public:
    void OnTimeObjectStart(int) override { Note('S'); }
    void OnTimeObjectTick(int) override { Note('T'); }
    void OnTimeObjectFinish(int) override { Note('F'); }

    std::string seen;     // every notification, in order
    std::string unlocked; // those that came without the game lock

  private:
    void Note(char kind)
    {
        seen += kind;
        if (!IsGameLockHeld())
        {
            unlocked += kind;
        }
    }
};

// Runs work on a thread of its own, which never holds the game lock when it starts.
void OnThreadWithoutTheLock(const std::function<void()>& work)
{
    std::thread(
        [&]
        {
            ASSERT_FALSE(IsGameLockHeld());
            work();
        })
        .join();
}

TEST(TimeLockOrder, EveryNotificationAndEveryEntryRunsUnderTheGameLock)
{
    TimeSystem_impl system;
    LockWitness witness;
    // Each step runs on a thread that does not hold the lock, and must leave
    // it as it found it.
    const struct
    {
        const char* what;
        std::function<void(ITimeObject*&)> step;
    } steps[] = {
        {"create", [&](ITimeObject*& o) { o = system.CreateTimeObject(&witness, 10, 5); }},
        {"start", [&](ITimeObject*& o) { EXPECT_TRUE(o->Start(false, 5)); }},
        {"delayed start and a tick",
         [&](ITimeObject*&)
         {
             system.TickAll();
             system.TickAll();
         }},
        {"pause", [&](ITimeObject*& o) { o->SetPaused(true); }},
        {"resume", [&](ITimeObject*& o) { o->SetPaused(false); }},
        {"tick and finish", [&](ITimeObject*&) { system.TickAll(); }},
        {"restart", [&](ITimeObject*& o) { EXPECT_TRUE(o->Start(false, 0)); }},
        {"stop", [&](ITimeObject*& o) { o->Stop(); }},
        // Release is the one entry whose caller must hold the game lock.
        {"release",
         [&](ITimeObject*& o)
         {
             GameLockGuard game;
             system.ReleaseTimeObject(o);
         }},
        {"release all", [&](ITimeObject*&) { system.ReleaseAll(); }},
    };
    ITimeObject* object = nullptr;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.what);
        OnThreadWithoutTheLock(
            [&]
            {
                s.step(object);
                EXPECT_FALSE(IsGameLockHeld()) << "the entry kept the game lock";
            });
    }
    EXPECT_EQ(witness.seen, "SSTTFS");
    EXPECT_EQ(witness.unlocked, "") << "notifications sent without the game lock";
}

// An observer of game state: like the game's own, it takes the game lock in
// its notifications and changes plain fields that the lock guards.
class GameStateObserver : public TimeObjectMessageObserver
{
  public:
    void OnTimeObjectStart(int) override { Touch(); }
    void OnTimeObjectTick(int) override { Touch(); }
    void OnTimeObjectFinish(int) override { Touch(); }

    int touches = 0; // guarded by the game lock

  private:
    void Touch()
    {
        GameLockGuard game;
        ++touches;
    }
};

// Objects started, paused, stopped and released from a thread that does not
// hold the game lock, with observers that take it, while the real clock
// thread ticks others: a caller holding the time system's lock while its
// observer waits for the game lock would stop both threads for good.
TEST(TimeLockOrder, StartingFromAThreadWithoutTheLockCannotDeadlockTheClock)
{
    TimeSystem_impl system;
    GameStateObserver observer;
    ITimeObject* background = system.CreateTimeObject(&observer, 0, TimeSystem_impl::kStepMs);
    background->SetEndless(true);
    ASSERT_TRUE(background->Start(false, 0));
    ASSERT_TRUE(system.StartClock());

    constexpr std::uint64_t kClockMsToCover = 200; // 40 ticks of the real clock
    int rounds = 0;
    std::thread starter(
        [&]
        {
            // The last few objects are left to run, or finish, under the clock.
            ITimeObject* recent[16] = {};
            while (system.GetTime() < kClockMsToCover || rounds < 1000)
            {
                ITimeObject*& slot = recent[rounds % 16];
                {
                    GameLockGuard game;
                    system.ReleaseTimeObject(slot);
                }
                slot = system.CreateTimeObject(&observer, 5 * (1 + rounds % 3), 5);
                ASSERT_NE(slot, nullptr);
                EXPECT_TRUE(
                    slot->Start(rounds % 4 == 0, static_cast<std::uint16_t>(rounds % 2 * 5)));
                slot->SetPaused(false);
                if (rounds % 5 == 0)
                {
                    slot->Stop();
                }
                ++rounds;
            }
        });
    starter.join();
    system.StopClock();

    GameLockGuard game;
    EXPECT_GE(rounds, 1000);
    EXPECT_GT(observer.touches, rounds / 2);
}

// Stopping the clock waits for the clock thread, which may be waiting for the game lock.
TEST(TimeLockOrderDeathTest, StoppingTheClockWithTheGameLockHeldIsRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto stopUnderTheLock = []
    {
        TimeSystem_impl* system = TimeLibrary::CreateTimeSystem();
        (void)system->StartClock();
        GameLockGuard game;
        system->StopClock();
    };
    EXPECT_DEATH(stopUnderTheLock(), "the clock is stopped with the game lock held");
    const auto destroyUnderTheLock = []
    {
        (void)TimeLibrary::CreateTimeSystem()->StartClock();
        GameLockGuard game;
        TimeLibrary::DestroyTimeSystem();
    };
    EXPECT_DEATH(destroyUnderTheLock(), "the clock is stopped with the game lock held");
}

} // namespace
