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

// The audio device belongs to the main thread: SDL_mixer takes SDL's audio
// lock and reads files, and the clock thread holds the game lock. From the
// start screen over the map through a played stage and back to the map, with
// every clock pass on a thread of its own, no call reaches the sound layer
// from there, and the sounds the clock asked for still play.
TEST(StageThreads, TheSoundLayerIsCalledOnlyOnTheMainThread)
{
    StageHarness run;
    PlayerInfo player;
    player.isCurrent = true;
    player.name = "Oona";
    player.area = 1;
    player.stage = 2;
    player.basket = 2;
    player.basketHealth = GetBasket(2).maxHealth;
    player.keysHintShown = player.timerHintShown = player.bonusLineHintShown = true;
    run.WritePlayer(player);
    run.steering = Steering::Jewels;
    run.turnEverythingIntoJewels = true;
    run.clockOnOwnThread = true;
    run.answers.mapTimes = 1;
    run.Boot(4242);
    constexpr int kTickCap = 400 * 200;
    ASSERT_TRUE(run.RunUntil([&] { return run.stageEnds == 1; }, kTickCap)) << run.Describe();
    ASSERT_TRUE(run.RunUntil([&] { return run.Stage().IsMapVisible(); }, kTickCap))
        << run.Describe();
    run.Tick(); // what the last pass asked for is carried out at the next step

    std::string calls;
    for (const std::string& call : run.Music()->OffMainThreadCalls())
    {
        calls += "\n  " + call;
    }
    EXPECT_TRUE(calls.empty()) << "calls off the main thread:" << calls;
    EXPECT_GT(run.Music()->Plays("sounds/jewel1.wav") + run.Music()->Plays("sounds/jewel2.ogg"), 0);
    EXPECT_EQ(run.Music()->Plays("sounds/stage_start.ogg"), 1);
    run.Shutdown();
    for (const std::string& failure : run.failures)
    {
        ADD_FAILURE() << failure;
    }
}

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
