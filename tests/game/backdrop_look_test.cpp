// How the stage's backdrop looks while it plays: every fish faces the way it swims, swim after
// swim, in both directions. SPDX-License-Identifier: MIT
#include "common/game_lock.h"
#include "game/backdrop.h"
#include "game/baskets.h"
#include "game/game_mgr.h"
#include "game/player_list.h"
#include "stage_harness.h"

#include <gtest/gtest.h>

namespace
{

using namespace Gamespace;
using StageTest::StageHarness;
using StageTest::Steering;

constexpr int kTicksPerSecond = 200;

TEST(BackdropLook, EveryFishFacesTheWayItSwims)
{
    StageHarness run;
    PlayerInfo player;
    player.isCurrent = true;
    player.name = "Fin";
    player.area = 1;
    player.stage = 2;
    player.basket = 1;
    player.basketHealth = GetBasket(1).maxHealth;
    player.keysHintShown = player.timerHintShown = player.bonusLineHintShown = true;
    run.WritePlayer(player);
    run.steering = Steering::Dodge;
    run.answers.mapTimes = 1;
    run.Boot(77);
    ASSERT_TRUE(run.RunUntil(
        [&]
        {
            CommonLibrary::GameLockGuard lock;
            return run.Stage().GetPhase() == StagePhase::Playing;
        },
        60 * kTicksPerSecond))
        << run.Describe();
    // Fishes turn at every new swim; a minute holds many, both ways.
    int checked = 0;
    for (int i = 0; i < 60 * kTicksPerSecond && run.IsRunning(); ++i)
    {
        run.Tick();
        CommonLibrary::GameLockGuard lock;
        const Backdrop& backdrop = run.Stage().GetBackdrop();
        ASSERT_EQ(backdrop.CountFishesFacingBack(), 0) << "at tick " << i;
        checked += backdrop.CountFishesShown();
    }
    EXPECT_GT(checked, 0) << "fishes were on screen while checked";
}

} // namespace
