// Edge cases of a stage in play, as tables where they share a shape: lanes, catch zone,
// bonus-line time, freezes, damage, and the faults of the artefacts and the pause rules.
// SPDX-License-Identifier: MIT
#include "stage_harness.h"

#include "common/game_lock.h"
#include "controls/button_vo.h"
#include "framework/text/translation.h"
#include "game/backdrop.h"
#include "game/basket_mgr.h"
#include "game/baskets.h"
#include "game/bonus_line_mgr.h"
#include "game/dialogs/dialog_keys.h"
#include "game/dialogs/progress_save.h"
#include "game/one_row_mgr.h"
#include "game/rows_mgr.h"
#include "game/stage_dialog_set.h"
#include "game/start_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace Gamespace;
using StageTest::StageHarness;
using StageTest::Steering;

// Durations below are given in seconds times this rate, so one tick is 5 ms: 20 ticks make 100 ms
// and 6 ticks make 30 ms.
constexpr int kTicksPerSecond = 200;

// Health starts at the basket's maximum, and all three hint flags are set so no hint dialog opens
// when the stage begins.
PlayerInfo Player(std::uint16_t area, std::uint16_t stage, std::uint16_t basket)
{
    PlayerInfo player;
    player.isCurrent = true;
    player.name = "Edda";
    player.area = area;
    player.stage = stage;
    player.basket = basket;
    player.basketHealth = GetBasket(basket).maxHealth;
    player.keysHintShown = true;
    player.timerHintShown = true;
    player.bonusLineHintShown = true;
    return player;
}

// Counts as in play only in the Playing phase while not paused; a start dialog or the pause menu
// makes it false.
bool InPlay(StageHarness& run)
{
    CommonLibrary::GameLockGuard lock;
    return run.Stage().GetPhase() == StagePhase::Playing && !run.Stage().IsPaused();
}

// Boots a run that stands in a stage in play, the basket kept out of the way.
void Play(StageHarness& run, const PlayerInfo& player, Steering steering = Steering::Dodge)
{
    // Writes the record, sets the autopilot and lets the harness answer the map once, then ticks
    // for at most 60 seconds (12000 ticks) until the stage is in play.
    run.WritePlayer(player);
    run.steering = steering;
    run.answers.mapTimes = 1;
    run.Boot(2026);
    ASSERT_TRUE(run.RunUntil([&] { return InPlay(run); }, 60 * kTicksPerSecond)) << run.Describe();
}

void Wait(StageHarness& run, int ticks)
{
    // The predicate is never true, so the harness runs the full number of ticks.
    run.RunUntil([] { return false; }, ticks);
}

// A catch in the basket's lane, as the lanes report one.
void Catch(StageHarness& run, ObjectType type, int value = 0)
{
    // The catch is reported in the basket's current lane so the stage takes it as caught; the
    // value is passed both as the first argument and as the last.
    CommonLibrary::GameLockGuard lock;
    const auto lane = static_cast<std::uint16_t>(GetBasketMgr().GetLane());
    EXPECT_TRUE(
        run.Stage().OnObjectInCatchZone(static_cast<std::uint16_t>(value), lane, type, value));
}

// Ticks until the bonus line's head has arrived; false past the time.
bool RunUntilLineFixed(StageHarness& run, int seconds)
{
    // Gives up after seconds × 200 ticks, e.g. 20 seconds are 4000 ticks.
    return run.RunUntil(
        []
        {
            CommonLibrary::GameLockGuard lock;
            return GetBonusLineMgr().IsFixed();
        },
        seconds * kTicksPerSecond);
}

// Reads every lane the row manager holds, not only the current stage's lanes; callers must hold
// the game lock.
std::vector<int> SpawnCounts()
{
    std::vector<int> counts;
    for (int k = 0; k < GetRowsMgr().GetLaneCount(); ++k)
    {
        counts.push_back(GetRowsMgr().GetLane(k)->GetSpawnCount());
    }
    return counts;
}

TEST(StageEdges, EveryLaneOfTheStageKeepsDroppingAndNoOtherLaneDoes)
{
    StageHarness run;
    // Area 3, stage 9 counts from zero, so this is stage 4-10.
    Play(run, Player(3, 9, 2)); // seven lanes
    // Artefacts fall in every lane but the rightmost.
    std::vector<int> artefactTicks(7, 0);
    // Artefacts are summed per tick, so a count is tick-object pairs rather than objects: one
    // artefact falling for 300 ticks adds 300.
    for (int i = 0; i < 30 * kTicksPerSecond; ++i)
    {
        run.Tick();
        CommonLibrary::GameLockGuard lock;
        for (int k = 0; k < GetRowsMgr().GetLaneCount(); ++k)
        {
            std::vector<OneRowMgr::Falling> objects;
            GetRowsMgr().GetLane(k)->CollectObjects(objects);
            for (const auto& object : objects)
            {
                // Everything other than jewels, gold (Zadi) and garbage counts as an artefact.
                const bool artefact = object.type != ObjectType::Jewel &&
                                      object.type != ObjectType::Zadi &&
                                      object.type != ObjectType::Garbage;
                artefactTicks[static_cast<std::size_t>(k)] += artefact ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(artefactTicks[6], 0) << "the rightmost lane never gets an artefact";
    // Requiring artefacts in at least two lanes shows they are spread over the lanes rather than
    // kept in one.
    EXPECT_GT(
        std::count_if(artefactTicks.begin(), artefactTicks.end(), [](int n) { return n > 0; }), 1);
    {
        CommonLibrary::GameLockGuard lock;
        const std::vector<int> counts = SpawnCounts();
        ASSERT_EQ(counts.size(), 7u);
        for (int k = 0; k < 7; ++k)
        {
            // Thirty seconds must give each of the seven lanes at least six spawns, so no lane
            // stalls.
            EXPECT_GE(counts[static_cast<std::size_t>(k)], 6) << "lane " << k;
        }
        // The same lanes serve a four-lane stage next.
        GetCurrentPlayer().area = 0;
        GetCurrentPlayer().stage = 3;
        GetRowsMgr().SetupStage();
        EXPECT_EQ(GetRowsMgr().CountAlive(), 0) << "a new stage starts with empty lanes";
        GetRowsMgr().StartLanes(true);
    }
    std::vector<int> before;
    {
        CommonLibrary::GameLockGuard lock;
        before = SpawnCounts();
    }
    Wait(run, 20 * kTicksPerSecond);
    CommonLibrary::GameLockGuard lock;
    const std::vector<int> after = SpawnCounts();
    // Over 20 seconds lanes 0 to 3 spawn at least four more objects, while lanes 4 to 6 neither
    // spawn nor keep anything falling.
    for (std::size_t k = 0; k < 7; ++k)
    {
        if (k < 4)
        {
            EXPECT_GE(after[k] - before[k], 4) << "lane " << k;
        }
        else
        {
            EXPECT_EQ(after[k], before[k]) << "lane " << k;
            EXPECT_EQ(GetRowsMgr().GetLane(static_cast<int>(k))->CountAlive(), 0);
        }
    }
}

TEST(StageEdges, BonusLineTimeGrowsWithThePositionInTheLine)
{
    // Each case pairs a stage with its expected line length and time unit, e.g. 2-7 builds four
    // jewels at 3 seconds per position.
    const struct
    {
        std::uint16_t area, stage;
        int length, unit;
    } cases[] = {{1, 6, 4, 3}, {0, 3, 2, 2}, {3, 9, 8, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.area + 1 << "-" << c.stage + 1);
        StageHarness run;
        Play(run, Player(c.area, c.stage, 2));
        {
            CommonLibrary::GameLockGuard lock;
            GetBonusLineMgr().BuildLine();
        }
        // Catches count only once the line's head has arrived, so the test waits for that before
        // judging.
        ASSERT_TRUE(RunUntilLineFixed(run, 20));
        CommonLibrary::GameLockGuard lock;
        BonusLineMgr& line = GetBonusLineMgr();
        EXPECT_EQ(line.GetLineLength(), c.length);
        // Taken after the line is fixed, so only the catches below change the clock.
        const int timeBefore = run.Stage().GetTimeLeft();
        // Gold and artefacts neither advance nor break a fixed line.
        line.OnCatch(ObjectType::Zadi, 3);
        line.OnCatch(ObjectType::SpeedUp, 0);
        EXPECT_EQ(line.GetLineLength(), c.length);
        // Position p adds p units: for 2-7 the four catches add 3, 6, 9 and 12 seconds.
        for (int position = 1; position <= c.length; ++position)
        {
            const int before = run.Stage().GetTimeLeft();
            line.OnCatch(ObjectType::Jewel, line.GetHeadColour());
            EXPECT_EQ(run.Stage().GetTimeLeft() - before, position * c.unit) << position;
        }
        // The sum is unit × length × (length + 1) / 2, e.g. 3 × 4 × 5 / 2 = 30 for 2-7 and 1 × 8 ×
        // 9 / 2 = 36 for 4-10.
        EXPECT_EQ(run.Stage().GetTimeLeft() - timeBefore, c.unit * c.length * (c.length + 1) / 2);
        EXPECT_FALSE(line.IsBusy()) << "a completed line ends";
    }
}

TEST(StageEdges, ALineJudgesOnlyOnceFixedAndAPendingExtraLineFollowsItsEnd)
{
    enum class Ending
    {
        Garbage,
        WrongJewel,
        Completed,
    };
    const struct
    {
        const char* what;
        Ending ending;
        // Three seconds per position over a line of four gives 3 × (1 + 2 + 3 + 4) = 30 seconds.
        int seconds; // gained, at 1-7's time unit 3 for a line of four
    } cases[] = {
        {"broken by garbage", Ending::Garbage, 0},
        {"broken by a wrong jewel", Ending::WrongJewel, 0},
        {"completed", Ending::Completed, 3 * (1 + 2 + 3 + 4)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StageHarness run;
        Play(run, Player(1, 6, 2));
        int timeBefore = 0;
        {
            CommonLibrary::GameLockGuard lock;
            BonusLineMgr& line = GetBonusLineMgr();
            line.BuildLine();
            // The extra line is requested while the first one is still flying in, so it has to
            // wait for that one to end.
            line.RequestExtraLine();
            EXPECT_TRUE(line.IsExtraLinePending());
            // Before its head arrives the line judges nothing.
            timeBefore = run.Stage().GetTimeLeft();
            const std::uint16_t head = line.GetHeadColour();
            line.OnCatch(ObjectType::Jewel, head);
            line.OnCatch(ObjectType::Garbage, 0);
            EXPECT_EQ(line.GetLineLength(), 4);
            EXPECT_TRUE(line.IsBuilding());
            EXPECT_EQ(run.Stage().GetTimeLeft(), timeBefore);
        }
        ASSERT_TRUE(RunUntilLineFixed(run, 20));
        CommonLibrary::GameLockGuard lock;
        BonusLineMgr& line = GetBonusLineMgr();
        // Adding one modulo the stage's colour count gives a different colour whenever the stage
        // has more than one, e.g. head 2 of 3 colours gives 0.
        const auto colours = static_cast<std::uint16_t>(GetRowsMgr().GetStage().jewelColours);
        switch (c.ending)
        {
        case Ending::Garbage:
            line.OnCatch(ObjectType::Garbage, 0);
            break;
        case Ending::WrongJewel:
            line.OnCatch(ObjectType::Jewel, (line.GetHeadColour() + 1) % colours);
            break;
        case Ending::Completed:
            // Ten catches are more than the four the line needs; the loop stops as soon as the
            // line stops being fixed.
            for (int i = 0; i < 10 && line.IsFixed(); ++i)
            {
                line.OnCatch(ObjectType::Jewel, line.GetHeadColour());
            }
            break;
        }
        // A broken line gains nothing, a completed one gains the full sum; in every case the
        // pending extra line starts building at once with length four.
        EXPECT_EQ(run.Stage().GetTimeLeft() - timeBefore, c.seconds);
        EXPECT_FALSE(line.IsExtraLinePending());
        EXPECT_FALSE(line.IsFixed());
        EXPECT_TRUE(line.IsBuilding()) << "the extra line is built at once";
        EXPECT_EQ(line.GetLineLength(), 4);
    }
}

TEST(StageEdges, TheClockWaitsForTheFirstCatchSoAStageWithNoneNeverEnds)
{
    StageHarness run;
    // The 90 seconds waited are far more than the 25 on the clock, so any running clock would have
    // ended the stage.
    Play(run, Player(0, 2, 0)); // basket 0: 25 seconds on the clock
    Wait(run, 90 * kTicksPerSecond);
    // The assertion confirms no catch happened; otherwise the clock could have started and the
    // checks below would mean nothing.
    ASSERT_EQ(run.catchesThisStage, 0) << "the autopilot kept out of every lane";
    CommonLibrary::GameLockGuard lock;
    EXPECT_EQ(run.Stage().GetTimeLeft(), GetBasket(0).timeToPlay);
    EXPECT_EQ(run.Stage().GetEndStageCount(), 0);
    EXPECT_EQ(run.Stage().GetPhase(), StagePhase::Playing);
    EXPECT_GT(GetRowsMgr().CountAlive(), 0) << "while objects keep falling";
}

TEST(StageEdges, FreezesStackAndHoldTheClock)
{
    StageHarness run;
    Play(run, Player(2, 6, 2));
    // Two freezes give ten frozen seconds, five each.
    Catch(run, ObjectType::TimeFreeze); // the first catch also starts the clock
    Catch(run, ObjectType::TimeFreeze);
    int timeLeft = 0;
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_EQ(run.Stage().GetFrozenSeconds(), 10);
        EXPECT_TRUE(run.Stage().GetBackdrop().IsSnowShown());
        timeLeft = run.Stage().GetTimeLeft();
    }
    // Ten seconds use up the whole freeze, so the clock stays put, the snow goes away, and only
    // the three seconds after that count down.
    Wait(run, 10 * kTicksPerSecond);
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_EQ(run.Stage().GetTimeLeft(), timeLeft) << "ten frozen seconds";
        EXPECT_EQ(run.Stage().GetFrozenSeconds(), 0);
        EXPECT_FALSE(run.Stage().GetBackdrop().IsSnowShown());
    }
    Wait(run, 3 * kTicksPerSecond);
    CommonLibrary::GameLockGuard lock;
    EXPECT_EQ(run.Stage().GetTimeLeft(), timeLeft - 3);
}

TEST(StageEdges, DamageByGarbageDynamiteAndTheHealthKit)
{
    constexpr ObjectType kGarbage = ObjectType::Garbage;
    // Compared as the text the basket shows, whatever amount the garbage really took.
    const std::string minusFive = "Health - 5"; // whatever the garbage really took
    const struct
    {
        const char* what;
        std::vector<ObjectType> catches;
        // Offset 99 stands for no explosion; any other value is added to the basket's lane.
        int explodedLaneOffset; // 99: none
        // From 25: garbage takes 5, so three take it to 10; a fourth at 10, below fifteen, breaks
        // the basket to 0; the kit adds 2, capped at 25; dynamite takes 15; an explosion takes 15
        // in the lane, 7 one lane away and nothing two lanes away.
        int health;             // after, from basket 1's 25
        int bonusSounds;        // every artefact caught, dynamite too, plays the bonus sound
        std::vector<std::string> texts; // rising from the basket
    } cases[] = {
        {"garbage at 25", {kGarbage}, 99, 20, 0, {minusFive}},
        {"garbage three times",
         {kGarbage, kGarbage, kGarbage},
         99,
         10,
         0,
         {minusFive, minusFive, minusFive}},
        {"garbage below fifteen breaks it",
         {kGarbage, kGarbage, kGarbage, kGarbage},
         99,
         0,
         0,
         {minusFive, minusFive, minusFive, minusFive}},
        {"kit below full", {kGarbage, ObjectType::HealthKit}, 99, 22, 1, {minusFive, "Health + 2"}},
        {"kit at full", {ObjectType::HealthKit}, 99, 25, 1, {"Health + 2"}},
        {"dynamite caught", {ObjectType::Dynamite}, 99, 10, 1, {"Health - 15"}},
        {"explosion next lane", {}, 1, 18, 0, {"Health - 7"}},
        {"explosion two lanes away", {}, 2, 25, 0, {}},
        {"explosion in the lane", {}, 0, 10, 0, {"Health - 15"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StageHarness run;
        // Idle steering keeps the autopilot from moving the basket, so every catch and explosion
        // is the test's own.
        Play(run, Player(1, 0, 1), Steering::Idle);
        for (ObjectType type : c.catches)
        {
            Catch(run, type);
        }
        CommonLibrary::GameLockGuard lock;
        if (c.explodedLaneOffset != 99)
        {
            // The basket's lane plus the offset is cast to 16 bits, so the exploded lane is
            // counted from the basket's current lane.
            run.Stage().OnDynamiteExploded(
                static_cast<std::uint16_t>(GetBasketMgr().GetLane() + c.explodedLaneOffset));
        }
        EXPECT_EQ(StageCounters::GetStageHealth(), c.health);
        // A broken basket ends the stage exactly once; any other health leaves it running.
        EXPECT_EQ(run.Stage().GetEndStageCount(), c.health == 0 ? 1 : 0);
        EXPECT_EQ(run.Music()->Plays("sounds/bonus.ogg"), c.bonusSounds);
        EXPECT_EQ(run.Music()->Plays("sounds/garbage.ogg"),
                  std::count(c.catches.begin(), c.catches.end(), ObjectType::Garbage));
        // The texts are compared in order, one per catch or explosion in the case.
        EXPECT_EQ(GetBasketMgr().GetTextsInUse(), c.texts);
    }
}

// A text still rising when the stage module is left goes with the stage: it
// would otherwise float over the start screen, its Play button and the
// profile dialogs.
TEST(StageEdges, RisingTextsGoWithTheStageWhenTheModuleIsLeft)
{
    const struct
    {
        const char* what;
        bool pausedFirst;
    } cases[] = {
        {"left in play", false},
        {"left from the pause menu", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StageHarness run;
        Play(run, Player(1, 0, 1), Steering::Idle);
        // Not answering dialogs leaves the start screen up, so texts still rising would be seen
        // above it.
        run.answerDialogs = false; // the start screen waits for its player
        // Two catches give two rising texts, the count asserted before leaving.
        Catch(run, ObjectType::Garbage);
        Catch(run, ObjectType::Jewel);
        if (c.pausedFirst)
        {
            // The tick after P lets the pause take effect before the module is left.
            run.PressKey(kKeyP);
            run.Tick();
        }
        {
            CommonLibrary::GameLockGuard lock;
            ASSERT_EQ(GetBasketMgr().CountTextsShownOrMoving(), 2);
            // Reporting the stage module as finished hands over to the start module directly,
            // whether or not the stage is paused.
            run.Game().OnModuleFinished(kStageModuleId);
            ASSERT_TRUE(run.Game().GetStartModule().IsActive());
        }
        // One second of ticks gives any text left over time to show before the counts are checked.
        Wait(run, kTicksPerSecond);
        CommonLibrary::GameLockGuard lock;
        EXPECT_EQ(GetBasketMgr().CountTextsShownOrMoving(), 0);
        EXPECT_TRUE(GetBasketMgr().GetTextsInUse().empty());
    }
}

// The goal sound plays on every panel refresh while the jewels stand exactly
// at the stage's target, a garbage or gold catch included, and never below
// or above it.
TEST(StageEdges, TheGoalSoundsOnEveryRefreshAtTheTargetOnly)
{
    StageHarness run;
    Play(run, Player(1, 0, 2), Steering::Idle);
    int required = 0;
    {
        CommonLibrary::GameLockGuard lock;
        required = GetRowsMgr().GetStage().jewelsRequired;
        // The basket must hold at least two jewels beyond the target, so the catch above the
        // target is kept.
        ASSERT_GT(GetOwnedBasket(GetCurrentPlayer()).volume, required + 1);
    }
    const auto goalSounds = [&] { return run.Music()->Plays("sounds/goal.ogg"); };
    // Catching one jewel fewer than required plays no goal sound, e.g. nine jewels for a target of
    // ten.
    for (int jewel = 1; jewel < required; ++jewel)
    {
        Catch(run, ObjectType::Jewel);
    }
    EXPECT_EQ(goalSounds(), 0);
    // The jewel that meets the target plays the sound once.
    Catch(run, ObjectType::Jewel);
    EXPECT_EQ(goalSounds(), 1);
    // Garbage and gold leave the jewels at the target, and their refreshes each play the sound
    // again, giving three.
    Catch(run, ObjectType::Garbage);
    Catch(run, ObjectType::Zadi, 1);
    EXPECT_EQ(goalSounds(), 3);
    // One jewel over the target stops the sound, and garbage afterwards does not bring it back.
    Catch(run, ObjectType::Jewel);
    Catch(run, ObjectType::Garbage);
    EXPECT_EQ(goalSounds(), 3);
}

TEST(StageEdges, TheWandConvertsGoldOfTheNeededColourAndSkipsAJewelOfIt)
{
    StageHarness run;
    Play(run, Player(3, 6, 2), Steering::Idle);
    OneRowMgr* lane = nullptr;
    int laneIndex = -1;
    ObjectType found = ObjectType::Garbage;
    // Waits up to 30 seconds for gold below y 100 in any of the stage's lanes.
    ASSERT_TRUE(run.RunUntil(
        [&]
        {
            CommonLibrary::GameLockGuard lock;
            for (int k = 0; k < GetRowsMgr().GetStage().laneCount; ++k)
            {
                std::vector<OneRowMgr::Falling> objects;
                GetRowsMgr().GetLane(k)->CollectObjects(objects);
                for (const auto& object : objects)
                {
                    if (object.y > 100 && object.type == ObjectType::Zadi)
                    {
                        lane = GetRowsMgr().GetLane(k);
                        laneIndex = k;
                        found = object.type;
                        return true;
                    }
                }
            }
            return false;
        },
        30 * kTicksPerSecond));
    ASSERT_EQ(found, ObjectType::Zadi);
    CommonLibrary::GameLockGuard lock;
    // Whatever colour the gold was drawn with, it becomes the jewel asked for;
    // asked again, the lane now holds that jewel and declines.
    const int before = lane->CountAlive();
    bool converted = false;
    // The colour asked for is tried from 0 to 5 until one call converts; only a lane whose first
    // jewel or gold below y 100 is gold is asked.
    for (std::uint16_t colour = 0; colour < 6 && !converted; ++colour)
    {
        std::vector<OneRowMgr::Falling> objects;
        lane->CollectObjects(objects);
        const bool goldFirst = std::find_if(objects.begin(), objects.end(),
                                            [](const auto& o) {
                                                return o.y > 100 && (o.type == ObjectType::Jewel ||
                                                                     o.type == ObjectType::Zadi);
                                            })
                                   ->type == ObjectType::Zadi;
        if (goldFirst)
        {
            converted = lane->MagicWand(colour);
            EXPECT_TRUE(converted) << "gold never blocks the wand";
            // Asked again with the same colour, the lane now holds that jewel and declines.
            EXPECT_FALSE(lane->MagicWand(colour)) << "a jewel of the colour needs nothing";
        }
    }
    // A conversion replaces the gold in place, so the number of live objects stays the same.
    EXPECT_EQ(lane->CountAlive(), before);
    (void)laneIndex;
}

TEST(StageEdges, FreedObjectsAndPromisedArtefactsDoNotOutliveTheirStage)
{
    StageHarness run;
    Play(run, Player(3, 0, 2));
    {
        CommonLibrary::GameLockGuard lock;
        OneRowMgr& lane = *GetRowsMgr().GetLane(1);
        // Lane 1 is promised a dynamite, then the stage is set up again to show the reset drops
        // the promise.
        lane.ForceType(static_cast<int>(ObjectType::Dynamite));
        GetRowsMgr().SetupStage();
        EXPECT_EQ(lane.GetForcedType(), 0) << "a reset forgets the promised artefact";
        GetRowsMgr().StartLanes(true);
        // Promised again after the lanes restart, so this dynamite is actually dropped.
        lane.ForceType(static_cast<int>(ObjectType::Dynamite));
    }
    // The dynamite falls; the lanes stop before it reaches the bottom.
    ASSERT_TRUE(run.RunUntil(
        []
        {
            CommonLibrary::GameLockGuard lock;
            // The forced type goes back to 0 once the promised object has been spawned.
            return GetRowsMgr().GetLane(1)->GetForcedType() == 0;
        },
        10 * kTicksPerSecond));
    std::uint16_t health = 0;
    {
        CommonLibrary::GameLockGuard lock;
        health = StageCounters::GetStageHealth();
        // Stopping the lanes frees every object, the dynamite included; restarting them begins
        // with none alive.
        GetRowsMgr().StartLanes(false);
        EXPECT_EQ(GetRowsMgr().CountAlive(), 0);
        GetRowsMgr().StartLanes(true);
    }
    // Twelve seconds give the freed dynamite more than enough time to have exploded if it were
    // still tracked.
    Wait(run, 12 * kTicksPerSecond);
    CommonLibrary::GameLockGuard lock;
    EXPECT_EQ(StageCounters::GetStageHealth(), health) << "a freed dynamite never explodes";
}

TEST(StageEdges, TheBasketEndsInTheLaneThatCatchesAndWaitsBehindTheOpeningDialogs)
{
    StageHarness run;
    run.WritePlayer(Player(3, 0, 2)); // 4-1 opens with the new-artefact dialog
    run.steering = Steering::Idle;
    run.answers.mapTimes = 1;
    // The opening dialogs are not answered, so the test holds the start and new-artefact dialogs
    // up itself.
    run.answers.opening = false;
    run.Boot(3);
    ASSERT_TRUE(run.RunUntil(
        [&]
        {
            CommonLibrary::GameLockGuard lock;
            return run.Stage().GetDialogs().IsVisible(StageDialog::Start);
        },
        20 * kTicksPerSecond));
    // Right is pressed while the start dialog is up; the basket stays in lane 0.
    run.PressKey(kKeyRight);
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_EQ(GetBasketMgr().GetLane(), 0) << "no move behind the start dialog";
    }
    run.PressKey(kKeyEnter);
    ASSERT_TRUE(run.RunUntil(
        [&]
        {
            CommonLibrary::GameLockGuard lock;
            return run.Stage().GetDialogs().IsVisible(StageDialog::NewArtefact);
        },
        20 * kTicksPerSecond));
    run.PressKey(kKeyRight);
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_EQ(GetBasketMgr().GetLane(), 0) << "no move behind the new-artefact dialog";
    }
    run.PressKey(kKeyEnter);
    ASSERT_TRUE(run.RunUntil([&] { return InPlay(run); }, 20 * kTicksPerSecond));
    // From here on the harness answers no dialog, so only the test's keys move the basket.
    run.answerDialogs = false;
    run.PressKey(kKeyRight);
    run.Tick();
    // The keys pressed during the first move are still counted: three rights and one left take the
    // basket from lane 0 to lane 2.
    run.PressKey(kKeyRight); // while the first move is under way
    run.PressKey(kKeyLeft);
    run.PressKey(kKeyRight);
    // Forty ticks are 200 ms, enough for the queued 40 ms moves to end.
    Wait(run, 40);
    CommonLibrary::GameLockGuard lock;
    EXPECT_EQ(GetBasketMgr().GetLane(), 2);
    EXPECT_EQ(GetBasketMgr().GetPictureX(), LaneX(GetRowsMgr().GetStage(), 2));
    EXPECT_FALSE(GetBasketMgr().IsMoving());
}

// A held key sends key downs at the keyboard's repeat rate. Enter held on the
// map plays the stage once: its repeats must not also close the stage's start
// dialog and begin the play. Held arrows keep moving the basket lane by lane.
TEST(StageEdges, AHeldKeyPressesADialogButtonOnceAndMovesTheBasketOnEveryRepeat)
{
    StageHarness run;
    run.WritePlayer(Player(0, 3, 1));
    run.steering = Steering::Idle;
    // With the map not answered, the test plays from the map with the held Enter itself.
    run.answers.mapTimes = 0;
    run.Boot(7);
    const auto visible = [&](StageDialog dialog)
    {
        CommonLibrary::GameLockGuard lock;
        return run.Stage().GetDialogs().IsVisible(dialog);
    };
    ASSERT_TRUE(run.RunUntil([&] { return visible(StageDialog::Map); }, 20 * kTicksPerSecond));
    run.answerDialogs = false;
    // The key repeats every 30 ms, through the loading picture and on while
    // the start dialog is up.
    run.HoldKey(kKeyEnter);
    int repeatsOverTheStartDialog = 0;
    // A repeat is sent every 6 ticks (30 ms), for at most three seconds or until ten repeats have
    // landed on the start dialog.
    for (int tick = 0; tick < 3 * kTicksPerSecond && repeatsOverTheStartDialog < 10; tick += 6)
    {
        Wait(run, 6);
        repeatsOverTheStartDialog += visible(StageDialog::Start) ? 1 : 0;
        run.HoldKey(kKeyEnter);
    }
    Wait(run, 2);
    // All ten repeats found the start dialog up, so none of them closed it, and the phase is still
    // Announced.
    EXPECT_EQ(repeatsOverTheStartDialog, 10);
    EXPECT_FALSE(visible(StageDialog::Map));
    EXPECT_TRUE(visible(StageDialog::Start)) << "the repeats leave the start dialog up";
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_EQ(run.Stage().GetPhase(), StagePhase::Announced);
    }
    // Only a fresh press after release closes the start dialog; 1-4 may follow with the
    // new-artefact dialog, which one more Enter closes.
    run.ReleaseKey(kKeyEnter);
    run.PressKey(kKeyEnter);
    Wait(run, 2);
    if (visible(StageDialog::NewArtefact))
    {
        run.PressKey(kKeyEnter);
    }
    ASSERT_TRUE(run.RunUntil([&] { return InPlay(run); }, 5 * kTicksPerSecond));
    // The first key down and two repeats 60 ms apart are three moves, from lane 0 to lane 3.
    run.HoldKey(kKeyRight);
    for (int repeat = 0; repeat < 2; ++repeat)
    {
        Wait(run, 12);
        run.HoldKey(kKeyRight);
    }
    Wait(run, 12);
    run.ReleaseKey(kKeyRight);
    CommonLibrary::GameLockGuard lock;
    EXPECT_EQ(GetBasketMgr().GetLane(), 3) << "one lane per key down, repeats included";
}

// Full screen has no close button: Escape on the map asks the exit question,
// and Escape on the stage's start dialog goes back to the map.
TEST(StageEdges, EscapeOnTheMapAsksToExitAndOnTheStartDialogGoesBackToTheMap)
{
    StageHarness run;
    run.WritePlayer(Player(1, 0, 1));
    run.steering = Steering::Idle;
    run.answers.mapTimes = 0;
    run.Boot(9);
    const auto visible = [&](StageDialog dialog)
    {
        CommonLibrary::GameLockGuard lock;
        return run.Stage().GetDialogs().IsVisible(dialog);
    };
    const auto asked = [&]
    {
        CommonLibrary::GameLockGuard lock;
        return run.Game().IsExitQuestionVisible();
    };
    ASSERT_TRUE(run.RunUntil([&] { return visible(StageDialog::Map); }, 20 * kTicksPerSecond));
    run.answerDialogs = false;
    run.PressKey(kKeyEscape);
    // The first Escape opens the exit question, and the second answers it with No.
    EXPECT_TRUE(asked()) << "Escape on the map";
    run.PressKey(kKeyEscape); // No
    EXPECT_FALSE(asked());
    EXPECT_TRUE(visible(StageDialog::Map));
    EXPECT_TRUE(run.IsRunning());

    run.PressKey(kKeyEnter); // Play
    // Enter plays the stage, counting one started stage before the start dialog shows.
    ASSERT_TRUE(run.RunUntil([&] { return visible(StageDialog::Start); }, 2 * kTicksPerSecond));
    EXPECT_EQ(run.stagesStarted, 1);
    run.PressKey(kKeyEscape);
    EXPECT_FALSE(visible(StageDialog::Start));
    EXPECT_TRUE(visible(StageDialog::Map)) << "back to the map";
    EXPECT_FALSE(asked());
    {
        CommonLibrary::GameLockGuard lock;
        // Going back from the start dialog leaves the stage Idle, and two seconds later it still
        // has not started behind the map.
        EXPECT_EQ(run.Stage().GetPhase(), StagePhase::Idle);
    }
    Wait(run, 2 * kTicksPerSecond);
    EXPECT_TRUE(visible(StageDialog::Map)) << "the announced stage does not start behind it";

    run.PressKey(kKeyEnter); // Play again: the stage is announced afresh
    EXPECT_TRUE(run.RunUntil([&] { return visible(StageDialog::Start); }, 2 * kTicksPerSecond));
    EXPECT_EQ(run.stagesStarted, 2);
}

TEST(StageEdges, TheBasketStopsAtTheStagesOuterLanes)
{
    const struct
    {
        const char* what;
        std::uint16_t area, stage;
        int key;
        // More presses than lanes show the clamp: six rights across four lanes stop at 3, nine
        // across seven stop at 6, three lefts from 0 stay at 0.
        int presses;
        int lane; // where it stands afterwards
    } cases[] = {
        {"left at lane 0", 1, 2, kKeyLeft, 3, 0},
        {"right across four lanes", 0, 0, kKeyRight, 6, 3},
        {"right across seven lanes", 3, 9, kKeyRight, 9, 6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StageHarness run;
        Play(run, Player(c.area, c.stage, 2), Steering::Idle);
        for (int i = 0; i < c.presses; ++i)
        {
            run.PressKey(c.key);
            // Waiting 20 ticks (100 ms) lets each 40 ms move end before the next press.
            Wait(run, 20); // the move takes 40 ms
        }
        CommonLibrary::GameLockGuard lock;
        EXPECT_EQ(GetBasketMgr().GetLane(), c.lane);
        EXPECT_EQ(GetBasketMgr().GetPictureX(), LaneX(GetRowsMgr().GetStage(), c.lane));
        EXPECT_FALSE(GetBasketMgr().IsMoving());
    }
}

TEST(StageEdges, TheBonusCounterShowsOnlyWhereTheStageBuildsALine)
{
    const struct
    {
        const char* what;
        std::uint16_t area, stage;
        bool shown;
    } cases[] = {
        {"1-1 builds no line", 0, 0, false},
        {"1-2 builds lines", 0, 1, true},
        {"4-10 builds lines", 3, 9, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StageHarness run;
        Play(run, Player(c.area, c.stage, 2), Steering::Idle);
        CommonLibrary::GameLockGuard lock;
        EXPECT_EQ(GetBonusLineMgr().IsCounterShown(), c.shown);
    }
}

TEST(StageEdges, BubblesAndFishesStartWithThePlayAndShowWhenItResumes)
{
    StageHarness run;
    run.WritePlayer(Player(1, 2, 1));
    run.steering = Steering::Idle;
    run.answers.mapTimes = 1;
    // The start dialog is left up so the backdrop can be checked while the stage is announced.
    run.answers.opening = false;
    run.Boot(8);
    ASSERT_TRUE(run.RunUntil(
        [&]
        {
            CommonLibrary::GameLockGuard lock;
            return run.Stage().GetDialogs().IsVisible(StageDialog::Start);
        },
        20 * kTicksPerSecond));
    {
        CommonLibrary::GameLockGuard lock;
        Backdrop& backdrop = run.Stage().GetBackdrop();
        // Fishes already count as swimming during the announcement, while no bubble shows yet.
        EXPECT_EQ(backdrop.GetBubbleColumns().size(), 3u) << "three of the four points";
        EXPECT_EQ(backdrop.CountBubblesShown(), 0) << "held while the stage is announced";
        EXPECT_EQ(backdrop.CountFishesSwimming(), kFishCount);
    }
    run.PressKey(kKeyEnter);
    ASSERT_TRUE(run.RunUntil([&] { return InPlay(run); }, 20 * kTicksPerSecond));
    Wait(run, 2);
    {
        CommonLibrary::GameLockGuard lock;
        // After two ticks of play, the first bubble of each of the three columns shows.
        EXPECT_GE(run.Stage().GetBackdrop().CountBubblesShown(), 3)
            << "the first bubble of every column shows as play starts";
    }
    int mostFishes = 0;
    // The most fishes seen at any tick over 25 seconds must reach three.
    for (int i = 0; i < 25 * kTicksPerSecond; ++i)
    {
        run.Tick();
        CommonLibrary::GameLockGuard lock;
        mostFishes = std::max(mostFishes, run.Stage().GetBackdrop().CountFishesShown());
    }
    EXPECT_GE(mostFishes, 3) << "fishes swim across the stage";
}

TEST(StageEdges, ALineBuiltWhileThePlayWaitsShowsAndFliesInWhenItResumes)
{
    const struct
    {
        const char* what;
        StageDialog waitingBehind;
    } cases[] = {
        {"the start dialog", StageDialog::Start},
        {"the pause menu", StageDialog::Menu},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StageHarness run;
        run.WritePlayer(Player(1, 6, 2)); // a line of four
        run.steering = Steering::Idle;
        run.answers.mapTimes = 1;
        // The opening is answered only in the menu case, so that run reaches play and opens the
        // menu with Escape, while the other stays at the start dialog.
        run.answers.opening = c.waitingBehind != StageDialog::Start;
        run.Boot(31);
        if (c.waitingBehind == StageDialog::Menu)
        {
            ASSERT_TRUE(run.RunUntil([&] { return InPlay(run); }, 20 * kTicksPerSecond));
            run.PressKey(kKeyEscape);
        }
        ASSERT_TRUE(run.RunUntil(
            [&]
            {
                CommonLibrary::GameLockGuard lock;
                return run.Stage().GetDialogs().IsVisible(c.waitingBehind);
            },
            20 * kTicksPerSecond));
        {
            CommonLibrary::GameLockGuard lock;
            ASSERT_TRUE(run.Stage().IsPaused());
            ASSERT_FALSE(GetBonusLineMgr().IsBusy());
            // The line is built while the stage is paused behind the dialog.
            GetBonusLineMgr().BuildLine(); // starts paused, without a delay
            EXPECT_EQ(GetBonusLineMgr().GetLineLength(), 4);
        }
        // Five seconds behind the dialog must neither show the line nor let it arrive.
        Wait(run, 5 * kTicksPerSecond);
        {
            CommonLibrary::GameLockGuard lock;
            EXPECT_EQ(GetBonusLineMgr().CountLineShown(), 0) << "held unseen behind the dialog";
            EXPECT_FALSE(GetBonusLineMgr().IsFixed()) << "and not flying in";
        }
        // Escape closes the pause menu, Enter answers the start dialog; either resumes play, after
        // which all four jewels show and the head arrives within five seconds.
        run.PressKey(c.waitingBehind == StageDialog::Menu ? kKeyEscape : kKeyEnter);
        ASSERT_TRUE(run.RunUntil([&] { return InPlay(run); }, 2 * kTicksPerSecond));
        {
            CommonLibrary::GameLockGuard lock;
            EXPECT_EQ(GetBonusLineMgr().CountLineShown(), 4) << "shown as play resumes";
        }
        EXPECT_TRUE(RunUntilLineFixed(run, 5)) << "the line flies in and its head arrives";
    }
}

TEST(StageEdges, ADamagedSaveStillPlaysTheNearestRealStage)
{
    StageHarness run;
    // The out-of-range area 200 and stage 300 are clamped to 4-10, the last stage with seven
    // lanes.
    Play(run, Player(200, 300, 2));
    CommonLibrary::GameLockGuard lock;
    EXPECT_EQ(GetCurrentPlayer().area, 3);
    EXPECT_EQ(GetCurrentPlayer().stage, 9);
    EXPECT_EQ(GetRowsMgr().GetStage().laneCount, 7);
}

TEST(StageEdges, ConfirmingTheExitOverAResultKeepsTheWonStage)
{
    StageHarness run;
    run.WritePlayer(Player(0, 1, 1));
    run.steering = Steering::Jewels;
    // Every falling object becomes a jewel, so the autopilot wins 1-2 and its result dialog shows.
    run.turnEverythingIntoJewels = true;
    run.answers.result = 0; // the result waits on screen
    run.answers.mapTimes = 1;
    run.Boot(12);
    ASSERT_TRUE(run.RunUntil(
        [&]
        {
            CommonLibrary::GameLockGuard lock;
            return run.Stage().GetDialogs().IsVisible(StageDialog::Result);
        },
        200 * kTicksPerSecond))
        << run.Describe();
    run.answerDialogs = false;
    // Closing the window over the result asks the exit question, and Enter answers yes.
    run.CloseWindow();
    run.Tick();
    run.PressKey(kKeyEnter); // yes
    run.Tick();
    EXPECT_FALSE(run.IsRunning());
    run.Shutdown();
    PlayerInfo saved;
    // The file is read after shutdown, so it holds what was saved on exit: stage index 2 follows
    // the won 1-2, with its jewels and exactly one vaze.
    DecodePlayerRecord(run.ReadPlayerFile("Edda"), saved);
    EXPECT_EQ(saved.stage, 2) << "the won stage counts";
    EXPECT_GT(saved.jewels, 0);
    EXPECT_EQ(saved.zeveVazes + saved.silverVazes + saved.bronzeVazes, 1) << "and its vaze";
}

// The save after a won stage fails as the result is answered: its notice
// opens just before the map and stays above it, its Ok usable and first to
// take Enter; once read, the next stage pauses on P as ever. A notice that
// comes up in play pauses the stage under its menu and lies above that.
TEST(StageEdges, AFailedSaveNoticeStaysOnTopAndPausesTheStage)
{
    StageHarness run;
    run.WritePlayer(Player(0, 1, 1));
    run.steering = Steering::Jewels;
    run.turnEverythingIntoJewels = true;
    run.answers.mapTimes = 1; // the map after the stage waits
    run.Boot(31);
    ASSERT_TRUE(run.RunUntil([&] { return InPlay(run); }, 60 * kTicksPerSecond)) << run.Describe();
    // The save folder is broken during play, so the save after the won stage fails when the result
    // is answered.
    run.BreakSaveFolder();
    ASSERT_TRUE(run.RunUntil([&] { return run.Stage().IsMapVisible(); }, 200 * kTicksPerSecond))
        << run.Describe();
    run.answerDialogs = false;
    MessageDlg& notice = run.Game().GetStartModule().GetSaveFailureNotice()->GetDialog();
    {
        CommonLibrary::GameLockGuard lock;
        ASSERT_TRUE(notice.IsVisible());
        ASSERT_NE(notice.FindButton("Ok"), nullptr);
        EXPECT_TRUE(notice.FindButton("Ok")->IsEnabled()) << "covered by the map";
    }
    // A long message turns its pages on Enter first.
    for (int page = 0; page < 4 && notice.IsVisible(); ++page)
    {
        run.PressKey(kKeyEnter);
    }
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_FALSE(notice.IsVisible());
        EXPECT_TRUE(run.Stage().IsMapVisible()) << "Enter went to the map beneath";
        // The Enter presses closed only the notice, so no second stage was started from the map
        // beneath.
        EXPECT_EQ(run.stagesStarted, 1);
    }
    run.answerDialogs = true;
    run.answers.mapTimes = 1;
    run.steering = Steering::Dodge;
    run.turnEverythingIntoJewels = false;
    // With dialogs answered again and dodging steering, the harness plays the next stage.
    ASSERT_TRUE(
        run.RunUntil([&] { return InPlay(run) && run.stagesStarted == 2; }, 60 * kTicksPerSecond))
        << run.Describe();
    run.PressKey(kKeyP);
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_TRUE(run.Stage().IsPaused()) << "P under a lingering modal scope";
        EXPECT_TRUE(run.Stage().GetDialogs().IsVisible(StageDialog::Menu));
    }
    run.PressKey(kKeyEscape); // resume
    ASSERT_TRUE(InPlay(run)) << run.Describe();

    // A notice in play pauses the stage under its menu, the notice on top.
    run.answerDialogs = false;
    {
        CommonLibrary::GameLockGuard lock;
        // A notice raised during play pauses the stage and opens its menu; Enter closes the notice
        // while the menu stays, and Escape then resumes.
        run.Game().GetStartModule().GetSaveFailureNotice()->ShowNotice("The disk is full.");
        EXPECT_TRUE(run.Stage().IsPaused());
        EXPECT_TRUE(run.Stage().GetDialogs().IsVisible(StageDialog::Menu));
    }
    run.PressKey(kKeyEnter);
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_FALSE(notice.IsVisible()) << "the menu took Enter over the notice";
        EXPECT_TRUE(run.Stage().GetDialogs().IsVisible(StageDialog::Menu));
    }
    run.PressKey(kKeyEscape);
    ASSERT_TRUE(InPlay(run)) << run.Describe();

    run.Shutdown();
}

TEST(StageEdges, LeavingDuringTheLoadingPictureStopsItsTimer)
{
    StageHarness run;
    PlayerInfo player = Player(0, 0, 0);
    run.WritePlayer(player);
    run.steering = Steering::Idle;
    // The map is not answered here; the test waits for the Loading phase that Play from the map
    // starts.
    run.Boot(4);
    ASSERT_TRUE(run.RunUntil(
        [&]
        {
            CommonLibrary::GameLockGuard lock;
            return run.Stage().GetPhase() == StagePhase::Loading;
        },
        20 * kTicksPerSecond));
    {
        CommonLibrary::GameLockGuard lock;
        // Stopping play during the loading picture must cancel the picture's timer, so the two
        // seconds after it start no stage.
        run.Game().StopPlay();
    }
    Wait(run, 2 * kTicksPerSecond);
    CommonLibrary::GameLockGuard lock;
    EXPECT_EQ(run.stagesStarted, 0) << "the late loading timer starts nothing";
    EXPECT_EQ(run.Stage().GetPhase(), StagePhase::Idle);
}

} // namespace

namespace
{

TEST(StageEdges, AStrayReportFromTheHiddenStartScreenChangesNothing)
{
    StageTest::StageHarness run;
    Play(run, Player(1, 2, 1));
    CommonLibrary::GameLockGuard lock;
    // The start screen is hidden while the stage plays, so its finished report must leave the
    // phase and the map as they were.
    run.Game().OnModuleFinished(Gamespace::kStartModuleId);
    EXPECT_EQ(run.Stage().GetPhase(), Gamespace::StagePhase::Playing);
    EXPECT_FALSE(run.Stage().IsMapVisible());
}

} // namespace

namespace
{

// A catch text is made when it rises, so it speaks the language of the
// moment, the shouted ones included.
TEST(StageEdges, CatchTextsRiseInTheLanguageOfTheMoment)
{
    const char* binary = std::getenv("ZADI_BINARY_DIR");
    const std::string locale = std::string(binary != nullptr ? binary : "") + "/game/locale";
    // Skipped when the variable is unset or the catalogues were not built.
    if (binary == nullptr || !std::filesystem::exists(locale))
    {
        GTEST_SKIP() << "no translations built";
    }
    const struct
    {
        const char* language;
        Gamespace::ObjectType type;
        // Expected texts are compared as font text, not UTF-8; the empty language code expects the
        // untranslated text.
        const char* text; // as font text
    } cases[] = {
        {"", Gamespace::ObjectType::SpeedUp, "SPEED UP!"},
        {"de", Gamespace::ObjectType::SpeedUp, "SCHNELLER!"},
        {"fr", Gamespace::ObjectType::Jewel, "Joyau + 1"},
        {"es", Gamespace::ObjectType::ZeveToJewel, "\xa1MAGIA!"},
        {"it", Gamespace::ObjectType::TimeFreeze, "Tempo congelato!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        StageTest::StageHarness run;
        Play(run, Player(1, 0, 1), Steering::Idle);
        // The game started with its own (test) folder's catalogues.
        Lumo::SetLocaleFolder(locale);
        Lumo::SetLanguage(c.language);
        Catch(run, c.type);
        CommonLibrary::GameLockGuard lock;
        EXPECT_EQ(Gamespace::GetBasketMgr().GetTextsInUse(), std::vector<std::string>{c.text});
    }
    // Put back after all cases, so later tests start in the untranslated language.
    Lumo::SetLanguage("");
}

} // namespace
