// When a falling object is offered to the stage: the catch zone tick by tick, for objects of
// several speeds, taken at once, taken late or never taken and missed.
// SPDX-License-Identifier: MIT
#include "stage_harness.h"

#include "common/game_lock.h"
#include "game/one_row_mgr.h"
#include "game/rows_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

using namespace Gamespace;
using StageTest::StageHarness;

constexpr int kLaneX = 400;

// The stage as the lanes see it: it answers each offer from a script and
// records what reached it.
class ScriptedStage : public IGameMgrForRows
{
  public:
    std::uint16_t NextJewelColour() override { return 2; }

    bool OnObjectInCatchZone(std::uint16_t, std::uint16_t, ObjectType type, int) override
    {
        ++offers;
        ++offersThisTick;
        offeredType = type;
        std::vector<OneRowMgr::Falling> objects;
        lane->CollectObjects(objects);
        for (const auto& object : objects)
        {
            offeredY = std::max(offeredY, object.y);
        }
        return offers == takeOn;
    }

    void OnDynamiteExploded(std::uint16_t) override { ++explosions; }

    void Reset(int newTakeOn)
    {
        takeOn = newTakeOn;
        offers = 0;
        offersThisTick = 0;
        explosions = 0;
        offeredY = -1000;
    }

    OneRowMgr* lane = nullptr;
    int takeOn = 0; // the offer the basket takes; 0: none
    int offers = 0;
    int offersThisTick = 0;
    int explosions = 0;
    int offeredY = -1000; // the lowest object's y at the offers of a tick
    ObjectType offeredType = ObjectType::Jewel;
};

// Where the move by speed puts an object after its first steps, each step
// made in single precision as the move keeps it: the y the picture shows, or
// past the end, where the move ends and the object is finished.
struct Sunk
{
    int y = 0;
    bool pastEnd = false;
};

Sunk SinkSteps(int speed, int steps)
{
    const float dy = static_cast<float>(kLaneEndY - kLaneStartY);
    const float length = std::sqrt(dy * dy);
    const float pixelsPerMs = static_cast<float>(speed) / 1000.0f;
    const float wayMs = dy / pixelsPerMs;
    const float rate = dy / static_cast<float>(static_cast<int>(wayMs));
    const float step = 5.0f * rate;
    float y = static_cast<float>(kLaneStartY);
    for (int i = 0; i < steps; ++i)
    {
        y += step;
        const float down = y - static_cast<float>(kLaneStartY);
        if (std::sqrt(down * down) > length)
        {
            return {kLaneEndY, true};
        }
    }
    return {static_cast<int>(y), false};
}

// The lowest falling object of the lane (the first spawned: its followers
// started later at the same speed), or none.
bool LowestY(OneRowMgr& lane, int& y)
{
    std::vector<OneRowMgr::Falling> objects;
    lane.CollectObjects(objects);
    y = -1000;
    for (const auto& object : objects)
    {
        y = std::max(y, object.y);
    }
    return !objects.empty();
}

TEST(CatchZone, OfferedOnEveryTickInTheZoneUntilTakenOrMissed)
{
    const struct
    {
        int speed;
        ObjectType type;
        int takeOn;     // the offer that is taken; 0: never
        int firstStep;  // the step that first brings the object to y 590 or below
        int lastStep;   // the last step that leaves it at 615 or above
        int missedStep; // the step that goes past 615 and ends the fall
    } cases[] = {
        // 0.5 and 1 pixel a step: exactly 590 and exactly 615 are both offered.
        {100, ObjectType::Jewel, 0, 1240, 1290, 1291},
        {200, ObjectType::Dynamite, 0, 620, 645, 646},
        // A slowed-down object, an object sped up, and lane speeds between.
        {50, ObjectType::Dynamite, 1, 2480, 2580, 2581},
        {80, ObjectType::Jewel, 0, 1550, 1612, 1613},
        {117, ObjectType::Jewel, 7, 1060, 1102, 1103},
        {139, ObjectType::Jewel, 20, 893, 927, 928},
        {190, ObjectType::Dynamite, 26, 653, 678, 679},
    };

    StageHarness run;
    run.answerDialogs = false; // the run waits at the start screen; only this lane falls
    run.Boot(77);
    ScriptedStage stage;
    RowsMgr rows;
    StageInfo info;
    info.laneCount = 1;
    info.jewelColours = 4;
    info.garbageBelow = 0;
    info.zeveBelow = 0;
    info.lanePositions = {{kLaneX, kLaneY}};
    OneRowMgr* lane = nullptr;
    {
        CommonLibrary::GameLockGuard lock;
        rows.LoadResources(&stage);
        rows.SetupStage();
        lane = rows.GetLane(0);
    }
    ASSERT_NE(lane, nullptr);
    stage.lane = lane;

    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", taken on offer " << c.takeOn);
        // The rule itself gives the table's steps.
        EXPECT_LT(SinkSteps(c.speed, c.firstStep - 1).y, kCatchTop);
        EXPECT_GE(SinkSteps(c.speed, c.firstStep).y, kCatchTop);
        EXPECT_LE(SinkSteps(c.speed, c.lastStep).y, kLaneEndY);
        EXPECT_FALSE(SinkSteps(c.speed, c.lastStep).pastEnd);
        EXPECT_TRUE(SinkSteps(c.speed, c.missedStep).pastEnd);

        {
            CommonLibrary::GameLockGuard lock;
            info.speedMin = static_cast<std::uint16_t>(c.speed);
            info.speedMax = static_cast<std::uint16_t>(c.speed);
            lane->Start(false);
            lane->SetStage(&info, kLaneX);
            lane->Reset(0);
            lane->ForceType(c.type == ObjectType::Jewel ? 0 : static_cast<int>(c.type));
            lane->Start(true);
            stage.Reset(c.takeOn);
        }
        const int spawnsBefore = lane->GetSpawnCount();
        ASSERT_TRUE(run.RunUntil([&] { return lane->GetSpawnCount() > spawnsBefore; }, 1400));
        const int spawnTick = run.tick;

        // The move starts after its 5 ms delay; whether that delay runs out in
        // the spawn's own pass depends on where the move's timer stands in the
        // clock's table, so the first step comes one or two ticks later.
        int y = 0;
        ASSERT_TRUE(run.RunUntil(
            [&]
            {
                CommonLibrary::GameLockGuard lock;
                return LowestY(*lane, y) && y != kLaneStartY;
            },
            3));
        const int firstStepTick = run.tick;
        EXPECT_GE(firstStepTick - spawnTick, 1);
        EXPECT_LE(firstStepTick - spawnTick, 2);

        const int takenStep = c.takeOn == 0 ? 0 : c.firstStep + c.takeOn - 1;
        ASSERT_LE(takenStep, c.lastStep) << "the table takes an offer that never comes";
        for (int step = 1; step <= c.missedStep + 20; ++step)
        {
            if (step > 1)
            {
                stage.offersThisTick = 0;
                stage.offeredY = -1000;
                run.Tick();
            }
            SCOPED_TRACE(testing::Message() << "step " << step);
            CommonLibrary::GameLockGuard lock;
            const bool taken = takenStep != 0 && step >= takenStep;
            const bool missed = step >= c.missedStep;
            const Sunk expected = SinkSteps(c.speed, step);
            const bool inZone = step >= c.firstStep && step <= c.lastStep;
            const bool offered = inZone && (takenStep == 0 || step <= takenStep);
            ASSERT_EQ(stage.offersThisTick, offered ? 1 : 0);
            if (offered)
            {
                EXPECT_EQ(stage.offeredType, c.type);
                EXPECT_EQ(stage.offeredY, expected.y);
                EXPECT_GE(stage.offeredY, kCatchTop);
                EXPECT_LE(stage.offeredY, kLaneEndY);
            }
            const bool present = LowestY(*lane, y);
            if (!taken && !missed)
            {
                ASSERT_TRUE(present);
                ASSERT_EQ(y, expected.y);
            }
            else
            {
                // Gone from where it fell: anything still in the lane is a
                // follower, spawned at least 1800 ms (360 ticks) later.
                EXPECT_TRUE(!present || y <= SinkSteps(c.speed, step - 359).y) << y;
            }
        }
        EXPECT_EQ(stage.offers, takenStep != 0 ? c.takeOn : c.lastStep - c.firstStep + 1);
        const bool explodes = c.type == ObjectType::Dynamite && c.takeOn == 0;
        EXPECT_EQ(stage.explosions, explodes ? 1 : 0)
            << "a missed dynamite explodes, a taken one never";
    }

    CommonLibrary::GameLockGuard lock;
    rows.Unload();
}

} // namespace
