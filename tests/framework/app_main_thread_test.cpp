// Work posted to the main thread: the queue itself, and the application's
// services asked for from another thread.
// SPDX-License-Identifier: MIT
#include "framework/app/lumo_app_base.h"
#include "framework/app/main_thread_queue.h"
#include "quiet_app.h"

#include "common/game_lock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Lumo::MainThreadQueue;

TEST(MainThreadQueueTest, RunsInPostingOrderAndKeepsWorkPostedMeanwhileForTheNextRound)
{
    MainThreadQueue queue;
    std::string trace;
    EXPECT_FALSE(queue.HasPending());
    EXPECT_EQ(queue.RunPending(), 0);

    queue.Post([&] { trace += 'a'; });
    queue.Post(
        [&]
        {
            trace += 'b';
            queue.Post([&] { trace += 'c'; }); // a task that asks for more
            EXPECT_EQ(queue.RunPending(), 0);  // and cannot run the queue inside itself
        });
    queue.Post({}); // empty work is ignored
    EXPECT_TRUE(queue.HasPending());

    EXPECT_EQ(queue.RunPending(), 2);
    EXPECT_EQ(trace, "ab");
    EXPECT_TRUE(queue.HasPending());
    EXPECT_EQ(queue.RunPending(), 1);
    EXPECT_EQ(trace, "abc");

    queue.Post([&] { trace += 'd'; });
    queue.Clear();
    EXPECT_EQ(queue.RunPending(), 0);
    EXPECT_EQ(trace, "abc");
}

TEST(MainThreadQueueTest, WorkPostedFromManyThreadsAllRunsOnTheRunningThread)
{
    constexpr int kThreads = 4;
    constexpr int kPostsEach = 500;
    MainThreadQueue queue;
    const std::thread::id mainThread = std::this_thread::get_id();
    int ran = 0;
    int ranElsewhere = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
    {
        posters.emplace_back(
            [&]
            {
                for (int i = 0; i < kPostsEach; ++i)
                {
                    queue.Post(
                        [&]
                        {
                            ++ran;
                            ranElsewhere += std::this_thread::get_id() != mainThread ? 1 : 0;
                        });
                }
            });
    }
    // The main thread drains while the others post.
    while (ran < kThreads * kPostsEach)
    {
        (void)queue.RunPending();
        if (ran < kThreads * kPostsEach)
        {
            std::this_thread::yield();
        }
    }
    for (std::thread& poster : posters)
    {
        poster.join();
    }
    EXPECT_EQ(ran, kThreads * kPostsEach);
    EXPECT_EQ(ranElsewhere, 0);
}

using FrameworkTest::QuietApp;

// Whether another thread finds the game lock taken right now.
bool GameLockTakenByOthers()
{
    bool taken = false;
    std::thread probe(
        [&]
        {
            taken = !CommonLibrary::GameLock().try_lock();
            if (!taken)
            {
                CommonLibrary::GameLock().unlock();
            }
        });
    probe.join();
    return taken;
}

TEST(AppMainThreadTest, ServicesAskedFromAnotherThreadWaitForTheNextStepOnTheMainThread)
{
    QuietApp app;
    EXPECT_TRUE(app.IsOnMainThread());
    bool ranOnMainThread = false;
    bool ranUnderGameLock = false;
    std::thread clockLike(
        [&]
        {
            EXPECT_FALSE(app.IsOnMainThread());
            app.SetCursor(3);
            EXPECT_TRUE(app.SwitchScreenMode(true)); // queued
            EXPECT_EQ(app.GetClipboard(), "");
            app.PostToMainThread(
                [&]
                {
                    ranOnMainThread = app.IsOnMainThread();
                    ranUnderGameLock = GameLockTakenByOthers();
                });
        });
    clockLike.join();

    // Nothing was touched from the other thread.
    EXPECT_EQ(app.GetCursor(), 0);
    EXPECT_FALSE(app.IsFullScreen());
    EXPECT_FALSE(ranOnMainThread);

    app.StepOnce();
    EXPECT_EQ(app.GetCursor(), 3);
    EXPECT_TRUE(app.IsFullScreen());
    EXPECT_TRUE(ranOnMainThread);
    EXPECT_TRUE(ranUnderGameLock);
}

// Work that waits for another thread (stopping a clock that may be waiting for
// the game lock) runs at the next step on the main thread without the lock,
// before the locked work; a step entered with the lock held keeps it waiting.
TEST(AppMainThreadTest, UnlockedWorkRunsWithoutTheGameLockBeforeTheLockedWork)
{
    QuietApp app;
    std::string trace;
    bool ranUnderGameLock = true;
    std::thread clockLike(
        [&]
        {
            app.PostToMainThread([&] { trace += "locked "; });
            app.PostToMainThreadUnlocked(
                [&]
                {
                    trace += app.IsOnMainThread() ? "unlocked " : "elsewhere ";
                    ranUnderGameLock = GameLockTakenByOthers();
                });
        });
    clockLike.join();
    {
        CommonLibrary::GameLockGuard lock;
        app.StepOnce();
    }
    EXPECT_EQ(trace, "locked ") << "with the lock held the unlocked work waits";

    app.StepOnce();
    EXPECT_EQ(trace, "locked unlocked ");
    EXPECT_FALSE(ranUnderGameLock);
}

TEST(AppMainThreadTest, ServicesAskedOnTheMainThreadActAtOnce)
{
    QuietApp app;
    app.SetCursor(5);
    EXPECT_EQ(app.GetCursor(), 5);
    EXPECT_TRUE(app.SwitchScreenMode(true));
    EXPECT_TRUE(app.IsFullScreen());
}

} // namespace
