// The kernel and the time and effect libraries: the time system brackets the run and its clock
// ticks in it; the effect system lives from before the clock to the shut-down.
// SPDX-License-Identifier: MIT
#include "common/game_lock.h"
#include "effects/effect_kinds.h"
#include "effects/effect_system.h"
#include "kernel/game_interface.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"
#include "kernel/sys_app.h"
#include "kernel_test_folder.h"
#include "time/time_system_impl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>

namespace
{

using TimeLibrary::ITimeObject;
using TimeLibrary::TimeSystem_impl;

// Looks at the time and effect systems from each call of the kernel, and
// leaves an endless timer and an endless clock effect running for the
// shut-down to release.
class ClockWatchingGame : public KernelLibrary::IGame,
                          public TimeLibrary::TimeObjectMessageObserver,
                          public EffectLibrary::EffectMessageObserver
{
  public:
    void AttachSysApp(KernelLibrary::ISysApp* newSysApp) override
    {
        sysApp = newSysApp;
        timeSystemAtAttach = TimeLibrary::GetTimeSystem() != nullptr;
        effectSystemAtAttach = EffectLibrary::GetEffectSystem() != nullptr;
    }
    void LoadResources() override {}
    void Unload() override
    {
        clockRanUntilUnload = ClockRuns();
        effectSystemAtUnload = EffectLibrary::GetEffectSystem() != nullptr;
    }
    void Start() override
    {
        clockRanAtStart = ClockRuns();
        ITimeObject* timer = TimeLibrary::GetTimeSystem()->CreateTimeObject(this, 0, 5);
        timer->SetEndless(true);
        timerStarted = timer->Start(false, 0);
        if (EffectLibrary::IEffectSystem* effects = EffectLibrary::GetEffectSystem())
        {
            EffectLibrary::ITimerEffect* clock = effects->CreateTimerEffect(this, nullptr, 1000);
            clock->SetEndless(true);
            effectStarted = clock->Start(false, 0);
        }
        sysApp->Quit();
    }
    void StopPlay() override {}
    void GetTitle(std::string& text) override { text = "Saltmere Zadi"; }
    void GetVersion(std::string& text) override { text = "1.2"; }
    void GetRegistryPath(std::string& text) override { text = "Jollyvane\\SaltmereZeve"; }
    void OnCloseRequest() override { sysApp->Quit(); }

    void OnTimeObjectStart(int) override { ++starts; }

    static bool ClockRuns()
    {
        auto* system = static_cast<TimeSystem_impl*>(TimeLibrary::GetTimeSystem());
        return system != nullptr && system->IsClockRunning();
    }

    KernelLibrary::ISysApp* sysApp = nullptr;
    bool timeSystemAtAttach = false;
    bool clockRanAtStart = false;
    bool clockRanUntilUnload = false;
    bool timerStarted = false;
    bool effectSystemAtAttach = false;
    bool effectSystemAtUnload = false;
    bool effectStarted = false;
    std::atomic<int> starts{0};
};

using KernelTime = KernelTests::KernelRunFixture;

TEST_F(KernelTime, TimeSystemComesFirstAndGoesWithTheShutdown)
{
    ClockWatchingGame game;
    RunKernel(game);

    EXPECT_TRUE(game.timeSystemAtAttach) << "made before the application";
    EXPECT_TRUE(game.clockRanAtStart) << "started before the main loop";
    EXPECT_TRUE(game.clockRanUntilUnload);
    EXPECT_TRUE(game.timerStarted);
    EXPECT_EQ(game.starts.load(), 1);
    EXPECT_EQ(TimeLibrary::GetTimeSystem(), nullptr) << "destroyed by the shut-down";

    EXPECT_FALSE(game.effectSystemAtAttach) << "made after the application";
    EXPECT_TRUE(game.effectStarted) << "made before the game starts";
    EXPECT_TRUE(game.effectSystemAtUnload);
    EXPECT_EQ(EffectLibrary::GetEffectSystem(), nullptr) << "destroyed by the shut-down";
}

// Counts clock ticks and lets the test wait for a few of them.
class TickWaiter : public TimeLibrary::TimeObjectMessageObserver
{
  public:
    void OnTimeObjectTick(int) override
    {
        if (ticks.fetch_add(1) == 2)
        {
            enough.count_down();
        }
    }
    std::atomic<int> ticks{0};
    std::latch enough{1};
};

// The clock moves from its thread to the loop and back while the game runs:
// the thread is stopped only at the loop's next step (the caller may hold the
// game lock), a move taken back before then leaves it running, and the time
// goes on through every move.
TEST_F(KernelTime, TheClockMovesToTheLoopAndBackWithoutLosingTime)
{
    ClockWatchingGame game;
    char program[] = "saltmere-zadi";
    char* argv[] = {program, nullptr};
    const KernelLibrary::InstanceHandle instance{1, argv};
    KernelLibrary::KernelOptions options;
    options.runLoop = false;
    ASSERT_TRUE(KernelLibrary::KernelInit(&instance, &game, options));
    KernelLibrary::MainApp* app = KernelLibrary::GetMainApp();
    auto* time = static_cast<TimeSystem_impl*>(TimeLibrary::GetTimeSystem());
    ASSERT_TRUE(time->IsClockRunning());
    TickWaiter waiter;
    {
        CommonLibrary::GameLockGuard lock;
        ITimeObject* timer = time->CreateTimeObject(&waiter, 0, 5);
        timer->SetEndless(true);
        ASSERT_TRUE(timer->Start(false, 0));
    }
    waiter.enough.wait();

    {
        CommonLibrary::GameLockGuard lock;
        app->MoveClockToLoop(true);
        app->MoveClockToLoop(false); // taken back before the loop's step
    }
    app->DispatchQueuedMessages();
    EXPECT_TRUE(time->IsClockRunning());
    EXPECT_FALSE(app->IsLoopDrivingClock());

    {
        CommonLibrary::GameLockGuard lock;
        app->MoveClockToLoop(true);
        EXPECT_TRUE(time->IsClockRunning()) << "not while the caller holds the game lock";
    }
    app->DispatchQueuedMessages();
    EXPECT_FALSE(time->IsClockRunning());
    EXPECT_TRUE(app->IsLoopDrivingClock());
    const std::uint64_t stoppedAt = time->GetTime();
    const int ticksBefore = waiter.ticks.load();
    EXPECT_GT(stoppedAt, 0u);
    app->TickClockFromLoop();
    app->TickClockFromLoop();
    EXPECT_EQ(time->GetTime(), stoppedAt + 10) << "the loop's ticks go on from there";
    EXPECT_EQ(waiter.ticks.load(), ticksBefore + 2);

    {
        CommonLibrary::GameLockGuard lock;
        app->MoveClockToLoop(false);
        EXPECT_FALSE(app->IsLoopDrivingClock());
    }
    EXPECT_TRUE(time->IsClockRunning()) << "the thread it stopped starts again";
    EXPECT_GE(time->GetTime(), stoppedAt + 10);
    KernelLibrary::KernelShutdown(&instance);
}

} // namespace
