// A whole stage with the real clock thread and random input: the checks of every tick hold
// while both threads work. Meant for the thread sanitizer build.
// SPDX-License-Identifier: MIT
#include "stage_harness.h"

#include "common/game_lock.h"
#include "game/baskets.h"
#include "time/time_system.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using namespace Gamespace;
using StageTest::StageHarness;
using StageTest::Steering;

TEST(StageThreads, AWholeStageWithTheRealClockAndRandomInput)
{
    if (std::getenv("ZADI_REAL_CLOCK_TESTS") == nullptr)
    {
        GTEST_SKIP() << "takes about 40 s of real time; set ZADI_REAL_CLOCK_TESTS=1 "
                        "(the thread sanitizer run does)";
    }
    StageHarness run;
    PlayerInfo player;
    player.isCurrent = true;
    player.name = "Tess";
    player.keysHintShown = player.timerHintShown = player.bonusLineHintShown = true;
    run.WritePlayer(player);
    run.steering = Steering::Random;
    run.answers.mapTimes = 0;
    run.Boot(77, true);
    // The main thread works like the loop: updates, input and the checks,
    // while the clock thread moves everything; the cap is game time.
    // The stage's records are written by the clock thread: read under the lock.
    constexpr std::uint64_t kCapMs = 150'000;
    const auto playing = [&run]
    {
        CommonLibrary::GameLockGuard lock;
        return run.IsRunning() && run.stageEnds == 0 &&
               TimeLibrary::GetTimeSystem()->GetTime() < kCapMs;
    };
    while (playing())
    {
        run.Pump();
    }
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_EQ(run.stageEnds, 1) << run.Describe();
    }
    run.Shutdown();
    for (const std::string& failure : run.failures)
    {
        ADD_FAILURE() << failure;
    }
}

} // namespace
