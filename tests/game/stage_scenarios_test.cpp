// Whole stages played headless through the real input path: a table of seeded scenarios
// with checks after every tick, and the same seed giving the same trace.
// SPDX-License-Identifier: MIT
#include "stage_harness.h"

#include "common/game_lock.h"
#include "framework/app/player_folder.h"
#include "game/baskets.h"
#include "game/player_list.h"
#include "game/stage_dialog_set.h"
#include "game/stage_rules.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{

using namespace Gamespace;
using StageTest::StageHarness;
using StageTest::Steering;

constexpr int kTicksPerSecond = 200;
constexpr int kTickCap = 400 * kTicksPerSecond; // no scenario needs more than this

PlayerInfo NewPlayer(const std::string& name)
{
    PlayerInfo player;
    player.isCurrent = true;
    player.name = name;
    return player;
}

// A player who has seen every hint, standing on a stage with a basket.
PlayerInfo SeasonedPlayer(std::uint16_t area, std::uint16_t stage, std::uint16_t basket)
{
    PlayerInfo player = NewPlayer("Ilse");
    player.area = area;
    player.stage = stage;
    player.basket = basket;
    player.basketHealth = GetBasket(basket).maxHealth;
    player.zeve = 120;
    player.jewels = 40;
    player.keysHintShown = true;
    player.timerHintShown = true;
    player.bonusLineHintShown = true;
    return player;
}

bool InPlay(StageHarness& run)
{
    CommonLibrary::GameLockGuard lock;
    return run.Stage().GetPhase() == StagePhase::Playing;
}

void ExpectNoFailures(const StageHarness& run)
{
    for (const std::string& failure : run.failures)
    {
        ADD_FAILURE() << failure;
    }
}

// A new player fills the basket on the first stage: a gold vaze, and the save
// file after an orderly exit holds exactly the progress made.
TEST(StageScenarios, NewPlayerFillsTheBasketOnTheFirstStage)
{
    StageHarness run;
    run.WritePlayer(NewPlayer("Mira"));
    run.steering = Steering::Jewels;
    run.turnEverythingIntoJewels = true;
    run.answers.mapTimes = 0; // stay on the map afterwards
    run.Boot(20261212);
    ASSERT_TRUE(run.RunUntil([&] { return run.stageEnds == 1; }, kTickCap)) << run.Describe();
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_EQ(StageCounters::GetStageJewels(), 25);
    }
    ASSERT_TRUE(run.RunUntil([&] { return run.Stage().IsMapVisible(); }, kTickCap))
        << run.Describe();
    EXPECT_EQ(run.profileSaves, 1) << "the result is saved at once";

    PlayerInfo expected = NewPlayer("Mira");
    expected.stage = 1;
    expected.jewels = 25;
    expected.zeve = run.zeveThisStage;
    expected.basketHealth = 15;
    expected.zeveVazes = 1;
    expected.keysHintShown = true;
    expected.timerHintShown = true;
    {
        CommonLibrary::GameLockGuard lock;
        expected.basketHealth = StageCounters::GetStageHealth();
        expected.bonusLineHintShown = GetCurrentPlayer().bonusLineHintShown;
    }
    const SaveRecord bytes = EncodePlayerRecord(expected);
    const std::vector<std::uint8_t> afterStage = run.ReadPlayerFile("Mira");
    EXPECT_EQ(afterStage, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));

    run.CloseWindow(); // on the map the game quits without asking
    EXPECT_FALSE(run.IsRunning());
    run.Shutdown();
    EXPECT_EQ(run.ReadPlayerFile("Mira"), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    ExpectNoFailures(run);
}

// The program is ended from outside while a won stage's result is on screen:
// the desktop session ends and takes the X server with it (the program must
// end at once), or a signal asks it to stop (SIGTERM, or SIGHUP when its
// terminal closes). Either way the stage is kept, as a confirmed quit keeps
// it, and the options are written.
TEST(StageScenarios, EndingFromOutsideKeepsTheResultOnScreen)
{
    const struct
    {
        const char* what;
        bool atOnce; // the process ends right after: nothing else is saved
    } endings[] = {
        {"the display lost", true},
        {"a termination signal", false},
    };
    for (const auto& ending : endings)
    {
        SCOPED_TRACE(ending.what);
        StageHarness run;
        run.WritePlayer(NewPlayer("Mira"));
        run.steering = Steering::Jewels;
        run.turnEverythingIntoJewels = true;
        run.answers.result = 0; // the result stays on screen
        run.Boot(20261212);
        ASSERT_TRUE(run.RunUntil(
            [&] { return run.Stage().GetDialogs().IsVisible(StageDialog::Result); }, kTickCap))
            << run.Describe();
        run.answerDialogs = false;
        const std::string options = Lumo::PlayerFilePath("options.opt");
        const std::filesystem::path settings = std::filesystem::path(std::getenv("XDG_DATA_HOME")) /
                                               "Jollyvane/SaltmereZeve/settings.txt";
        std::filesystem::remove(options);
        std::filesystem::remove(settings);
        PlayerInfo onDisk;
        DecodePlayerRecord(run.ReadPlayerFile("Mira"), onDisk);
        ASSERT_EQ(onDisk.stage, 0) << "the result is not kept before it is accepted";

        KernelLibrary::MainApp* app = KernelLibrary::GetMainApp();
        if (ending.atOnce)
        {
            testing::internal::CaptureStderr();
            app->SaveBeforeDisplayLoss();
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_NE(said.find("The connection to the display was lost"), std::string::npos)
                << said;
            EXPECT_TRUE(std::filesystem::exists(settings));
        }
        else
        {
            {
                CommonLibrary::GameLockGuard lock;
                app->TerminationRequest();
            }
            EXPECT_FALSE(run.IsRunning());
        }
        DecodePlayerRecord(run.ReadPlayerFile("Mira"), onDisk);
        EXPECT_EQ(onDisk.stage, 1);
        EXPECT_EQ(onDisk.jewels, 25);
        EXPECT_EQ(onDisk.zeveVazes, 1) << "the full basket's vaze, as Ok would give it";
        EXPECT_TRUE(std::filesystem::exists(options));
        run.Shutdown();
        ExpectNoFailures(run);
    }
}

// Replay leaves the profile exactly as it was, even after leaving the game
// in the middle of the replayed stage.
TEST(StageScenarios, ReplayLeavesTheProfileByteIdentical)
{
    StageHarness run;
    PlayerInfo player = SeasonedPlayer(0, 0, 0);
    player.zeve = 0;
    player.jewels = 0;
    run.WritePlayer(player);
    const std::vector<std::uint8_t> before = run.ReadPlayerFile(player.name);
    run.steering = Steering::Jewels;
    run.answers.result = 27; // Replay
    run.Boot(7);
    ASSERT_TRUE(run.RunUntil([&] { return run.stagesStarted == 2 && InPlay(run); }, kTickCap))
        << run.Describe();
    run.CloseWindow();
    run.answerDialogs = false;
    run.Tick();
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_TRUE(run.Stage().IsPaused()) << "the exit question pauses the stage";
    }
    run.PressKey(13); // yes
    run.Tick();
    EXPECT_FALSE(run.IsRunning());
    run.Shutdown();
    EXPECT_EQ(run.ReadPlayerFile(player.name), before);
    ExpectNoFailures(run);
}

// Garbage and dynamite take a strong basket down to nothing on 4-1: the stage
// fails once and the profile keeps everything it had.
TEST(StageScenarios, HarmBreaksTheBasketAndTheFailedStageChangesNothing)
{
    StageHarness run;
    const PlayerInfo player = SeasonedPlayer(3, 0, 2);
    run.WritePlayer(player);
    const std::vector<std::uint8_t> before = run.ReadPlayerFile(player.name);
    run.steering = Steering::Harm;
    run.answers.mapTimes = 1;
    run.Boot(41);
    ASSERT_TRUE(run.RunUntil([&] { return run.stageEnds == 1; }, kTickCap)) << run.Describe();
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_EQ(StageCounters::GetStageHealth(), 0);
        EXPECT_LT(StageCounters::GetStageJewels(), 61);
    }
    ASSERT_TRUE(run.RunUntil([&] { return run.Stage().IsMapVisible(); }, kTickCap))
        << run.Describe();
    // Some ticks more: nothing ends the stage a second time.
    run.RunUntil([] { return false; }, 2 * kTicksPerSecond);
    EXPECT_EQ(run.Stage().GetEndStageCount(), 1);
    run.CloseWindow();
    run.Shutdown();
    EXPECT_EQ(run.ReadPlayerFile(player.name), before);
    ExpectNoFailures(run);
}

// One catch starts the clock; dodging everything afterwards, the stage ends
// exactly when the clock, its bonus and its frozen seconds run out.
TEST(StageScenarios, OneCatchThenDodgingEndsWhenTheClockRunsOut)
{
    const struct
    {
        const char* what;
        ObjectType first;
        int extraSeconds;
    } cases[] = {
        {"extra time", ObjectType::ExtraTime, 3},
        {"time freeze", ObjectType::TimeFreeze, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StageHarness run;
        run.WritePlayer(SeasonedPlayer(2, 6, 2)); // 3-7 drops both artefacts
        run.steering = Steering::FirstOfTypeThenDodge;
        run.wantedType = c.first;
        run.answers.mapTimes = 1;
        run.Boot(99);
        ASSERT_TRUE(run.RunUntil([&] { return run.stageEnds == 1; }, kTickCap)) << run.Describe();
        EXPECT_EQ(run.catchesThisStage, 1) << "the autopilot dodged everything after the first";
        const int seconds = GetBasket(2).timeToPlay + c.extraSeconds;
        EXPECT_EQ(run.stageEndTimeMs - run.firstCatchTimeMs, seconds * 1000u);
        // Red and ticking from 5 seconds left: at 5, 4, 3, 2, 1 and 0.
        EXPECT_EQ(run.Music()->Plays("sounds/clock_tick.ogg"), 6);
        run.Shutdown();
        ExpectNoFailures(run);
    }
}

// Closing the window asks during play, during the loading picture and at the
// new-area dialog; declining goes on exactly where the game was.
TEST(StageScenarios, ClosingAndDecliningResumesWhereTheGameWas)
{
    const struct
    {
        const char* what;
        PlayerInfo player;
        std::function<bool(StageHarness&)> when;
    } cases[] = {
        {"during play", SeasonedPlayer(0, 3, 0),
         [](StageHarness& run) { return InPlay(run) && run.catchesThisStage > 0; }},
        {"during loading", SeasonedPlayer(0, 3, 0),
         [](StageHarness& run)
         {
             CommonLibrary::GameLockGuard lock;
             return run.Stage().GetPhase() == StagePhase::Loading;
         }},
        {"at the new area", SeasonedPlayer(0, 9, 1),
         [](StageHarness& run)
         {
             CommonLibrary::GameLockGuard lock;
             return run.Stage().GetDialogs().IsVisible(StageDialog::NewArea);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StageHarness run;
        run.WritePlayer(c.player);
        run.steering = Steering::Jewels;
        run.turnEverythingIntoJewels = true;
        run.answers.newArea = 0; // held until the test answers it
        run.answers.mapTimes = 1;
        run.Boot(5);
        ASSERT_TRUE(run.RunUntil([&] { return c.when(run); }, kTickCap)) << run.Describe();
        run.answerDialogs = false;
        StagePhase phaseBefore;
        {
            CommonLibrary::GameLockGuard lock;
            phaseBefore = run.Stage().GetPhase();
        }
        run.CloseWindow();
        run.RunUntil([] { return false; }, 40);
        {
            CommonLibrary::GameLockGuard lock;
            EXPECT_TRUE(run.Stage().IsPaused());
        }
        run.PressKey(27); // no
        run.RunUntil([] { return false; }, 40);
        {
            CommonLibrary::GameLockGuard lock;
            EXPECT_EQ(run.Stage().GetPhase(), phaseBefore);
            EXPECT_EQ(run.Stage().IsPaused(), phaseBefore == StagePhase::Ended);
        }
        EXPECT_TRUE(run.IsRunning());
        run.answerDialogs = true;
        run.answers.newArea = 13;
        if (phaseBefore == StagePhase::Ended)
        {
            ASSERT_TRUE(run.RunUntil([&] { return run.Stage().IsMapVisible(); }, kTickCap))
                << run.Describe();
            CommonLibrary::GameLockGuard lock;
            EXPECT_EQ(GetCurrentPlayer().area, 1);
            EXPECT_EQ(GetCurrentPlayer().stage, 0);
        }
        else
        {
            ASSERT_TRUE(run.RunUntil([&] { return run.stageEnds == 1; }, kTickCap))
                << run.Describe();
        }
        run.Shutdown();
        ExpectNoFailures(run);
    }
}

// Confirming the exit while the new area is announced keeps the won stage.
TEST(StageScenarios, QuittingAtTheNewAreaKeepsTheWonStage)
{
    StageHarness run;
    run.WritePlayer(SeasonedPlayer(0, 9, 1));
    run.steering = Steering::Jewels;
    run.turnEverythingIntoJewels = true;
    run.answers.newArea = 0;
    run.Boot(11);
    ASSERT_TRUE(run.RunUntil(
        [&]
        {
            CommonLibrary::GameLockGuard lock;
            return run.Stage().GetDialogs().IsVisible(StageDialog::NewArea);
        },
        kTickCap))
        << run.Describe();
    run.answerDialogs = false;
    run.CloseWindow();
    run.Tick();
    run.PressKey(13); // yes
    run.Tick();
    EXPECT_FALSE(run.IsRunning());
    run.Shutdown();
    PlayerInfo saved;
    const std::vector<std::uint8_t> bytes = run.ReadPlayerFile("Ilse");
    DecodePlayerRecord(bytes, saved);
    EXPECT_EQ(saved.area, 1);
    EXPECT_EQ(saved.stage, 0);
    ExpectNoFailures(run);
}

// The same seed plays the same stage: the same catches on the same ticks.
TEST(StageScenarios, TheSameSeedGivesTheSameTrace)
{
    std::uint64_t hashes[2] = {};
    for (std::uint64_t& hash : hashes)
    {
        StageHarness run;
        run.WritePlayer(SeasonedPlayer(1, 4, 1));
        run.steering = Steering::Jewels;
        run.answers.mapTimes = 1;
        run.Boot(314159);
        ASSERT_TRUE(run.RunUntil([&] { return run.stageEnds == 1; }, kTickCap)) << run.Describe();
        hash = run.traceHash;
        EXPECT_GT(run.catchesThisStage, 5);
        run.Shutdown();
        ExpectNoFailures(run);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

} // namespace
