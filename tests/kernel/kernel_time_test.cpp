// The kernel and the time and effect libraries: the time system brackets the run and its clock
// ticks in it; the effect system lives from before the clock to the shut-down.
// SPDX-License-Identifier: MIT
#include "effects/effect_kinds.h"
#include "effects/effect_system.h"
#include "kernel/game_interface.h"
#include "kernel/kernel.h"
#include "kernel/sys_app.h"
#include "kernel_test_folder.h"
#include "time/time_system_impl.h"

#include <gtest/gtest.h>

#include <atomic>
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

} // namespace
