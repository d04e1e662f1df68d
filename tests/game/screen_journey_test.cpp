// Two whole journeys through the game by window messages: a new player's first hour, and the end of
// the game. SPDX-License-Identifier: MIT
#include "common/game_lock.h"
#include "controls/button_vo.h"
#include "controls/factory.h"
#include "controls/string_vo.h"
#include "game/dialogs/dialog_keys.h"
#include "game/dialogs/dialogs_profiles.h"
#include "game/dialogs/player_finished_dlg.h"
#include "game/game_options.h"
#include "game/stage_dialog_set.h"
#include "game/start_mgr.h"
#include "game_data_fixture.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"
#include "stage_harness.h"

#include <gtest/gtest.h>

namespace Gamespace
{
namespace
{

using StageTest::StageHarness;

// The stage harness driven by hand: clicks and typing as window messages,
// and waits measured in clock ticks.
class Journey : public StageHarness
{
  public:
    // With answerDialogs false the test answers every dialog itself by keys and clicks; the
    // journeys switch it on only around the waits that the harness should play through.
    Journey() { answerDialogs = false; }

    // Each message is dispatched as soon as it is posted, so its effects are visible when Post
    // returns; keyCode is never set here, so key presses go through PressKey instead.
    void Post(Lumo::WindowMessageKind kind, int x, int y, int clicks, unsigned char character = 0)
    {
        Lumo::WindowMessage message;
        message.kind = kind;
        message.x = x;
        message.y = y;
        message.clickCount = clicks;
        message.character = character;
        KernelLibrary::GetMainApp()->PostWindowMessage(message);
        KernelLibrary::GetMainApp()->DispatchQueuedMessages();
    }
    // A left click at a screen point (1024 x 768), where a player would click.
    void ClickAt(int x, int y)
    {
        Post(Lumo::WindowMessageKind::MouseMove, x, y, 0);
        Post(Lumo::WindowMessageKind::MouseDown, x, y, 1);
        Post(Lumo::WindowMessageKind::MouseUp, x, y, 1);
        Wait(10);
    }
    // One KeyChar message per byte; the cast to unsigned char keeps bytes above 127 from turning
    // negative.
    void Type(const std::string& text)
    {
        for (const char character : text)
        {
            Post(Lumo::WindowMessageKind::KeyChar, 0, 0, 0, static_cast<unsigned char>(character));
        }
    }
    void Key(int keyCode)
    {
        PressKey(keyCode);
        Wait(10);
    }
    // Integer division gives one tick per whole 5 ms: Wait(12) ticks twice, and anything under 5
    // does not tick at all.
    void Wait(int milliseconds)
    {
        for (int i = 0; i < milliseconds / 5; ++i)
        {
            Tick();
        }
    }
    // 200 ticks of 5 ms make a second, so WaitFor(..., 120, ...) allows up to 24000 ticks; what
    // names the awaited thing in the failure message.
    template <class Condition> void WaitFor(Condition condition, int seconds, const char* what)
    {
        ASSERT_TRUE(RunUntil(condition, seconds * 200)) << what;
    }

    StartMgr& Start() { return Game().GetStartModule(); }
    StageDialogs& Dialogs() { return Stage().GetDialogs(); }
    // The record copied into a byte vector, so it compares directly with the bytes that
    // ReadPlayerFile returns.
    static std::vector<std::uint8_t> Encoded(const PlayerInfo& player)
    {
        const SaveRecord record = EncodePlayerRecord(player);
        return {record.begin(), record.end()};
    }
};

// Where the buttons are on a 1024 x 768 screen.
namespace Spot
{
// Each spot is {x, y} in screen pixels and is read by CLICK as spot[0], spot[1].
constexpr int kMapShop[] = {542, 638};
constexpr int kMapWorkshop[] = {542, 710};
constexpr int kMapProfiles[] = {42, 750};
constexpr int kShopRight[] = {602, 264};
constexpr int kShopBuy[] = {577, 544};
constexpr int kBuyYes[] = {572, 434};
constexpr int kFullFix[] = {512, 364};
constexpr int kMiniFix[] = {512, 464};
constexpr int kMenuOptions[] = {512, 414};
constexpr int kMenuBreak[] = {512, 474};
constexpr int kMusicUp[] = {592, 289};
constexpr int kFullScreen[] = {512, 479};
constexpr int kProfileLink[] = {512, 424};
constexpr int kSlot1[] = {512, 277};
constexpr int kSlot2[] = {512, 332};
constexpr int kNew[] = {582, 509};
constexpr int kDelete[] = {442, 509};
constexpr int kDeleteYes[] = {572, 424};
} // namespace Spot

// Expands after a member access, so run.CLICK(Spot::kMapShop) becomes run.ClickAt(542, 638).
#define CLICK(spot) ClickAt(spot[0], spot[1])

TEST(ScreenJourney, ANewPlayersFirstHourAndTheNextStart)
{
    Journey run;
    run.turnEverythingIntoJewels = true;
    // The options are process-wide: start from the defaults, as a first start does.
    GetGameOptions() = GameOptions{};
    run.Boot(7);
    std::vector<std::uint8_t> diverFile;
    {
        SCOPED_TRACE("first start: a name is asked for");
        run.WaitFor([&]
                    { return run.Start().GetProfilesDialog()->GetNewPlayerDialog().IsVisible(); },
                    1, "the new-player dialog");
        run.Type("Diver");
        run.Key(kKeyEnter);
        // Typing a name and pressing Enter creates exactly one player, and its save file already
        // matches the record in memory.
        ASSERT_EQ(1u, GetPlayerList().GetPlayerCount());
        EXPECT_EQ(run.Encoded(GetCurrentPlayer()), run.ReadPlayerFile("Diver"));
        run.Key(kKeyEnter); // the list's Ok
        EXPECT_EQ("Diver!", run.Start().GetNameText());
    }
    {
        SCOPED_TRACE("the first stage, its result and its vaze");
        run.Key(kKeyEnter); // play
        EXPECT_FALSE(run.Start().IsActive());
        run.answerDialogs = true; // the start and the hints; the result is left to us
        run.answers.result = 0;
        // 120 seconds give the first stage up to 24000 ticks to reach its result.
        run.WaitFor([&] { return run.Dialogs().IsVisible(StageDialog::Result); }, 120,
                    "the result");
        run.answerDialogs = false;
        EXPECT_EQ(Medal::Gold, run.Dialogs().GetMedal()); // a full basket
        EXPECT_EQ(0, GetCurrentPlayer().zeveVazes);
        // The result takes two Enters: the first shows the vaze and raises zeveVazes from 0 to 1,
        // and the second closes both.
        run.Key(kKeyEnter); // Ok: the vaze
        EXPECT_TRUE(run.Dialogs().IsVisible(StageDialog::Result));
        EXPECT_TRUE(run.Dialogs().IsMedalVisible());
        EXPECT_EQ(1, GetCurrentPlayer().zeveVazes);
        run.Key(kKeyEnter); // the vaze put away, and with it the result
        run.WaitFor([&] { return run.Dialogs().IsVisible(StageDialog::Map); }, 2, "the map");
        const PlayerInfo& diver = GetCurrentPlayer();
        EXPECT_EQ(0, diver.area);
        EXPECT_EQ(1, diver.stage);
        EXPECT_EQ(25, diver.jewels);
        EXPECT_EQ(1, diver.zeveVazes);
        EXPECT_EQ(run.Encoded(diver), run.ReadPlayerFile("Diver"));
    }
    {
        SCOPED_TRACE("shop and workshop");
        {
            // Ten more stages stand in here: the player reaches the second area.
            CommonLibrary::GameLockGuard lock;
            GetCurrentPlayer().area = 1;
            GetCurrentPlayer().zeve = 400;
        }
        run.CLICK(Spot::kMapShop);
        run.CLICK(Spot::kShopRight);
        run.CLICK(Spot::kShopBuy);
        run.CLICK(Spot::kBuyYes);
        EXPECT_EQ(1, GetCurrentPlayer().basket);
        // The basket bought in the second area cost 200: zeve goes from 400 to 200 and basket from
        // 0 to 1.
        EXPECT_EQ(200, GetCurrentPlayer().zeve);
        EXPECT_EQ(run.Encoded(GetCurrentPlayer()), run.ReadPlayerFile("Diver"));
        {
            CommonLibrary::GameLockGuard lock;
            GetCurrentPlayer().basketHealth = 10; // a rough stage stands in here
        }
        run.CLICK(Spot::kMapShop); // the map reads the health again when the shop closes
        run.Key(kKeyEscape);
        run.CLICK(Spot::kMapWorkshop);
        run.CLICK(Spot::kMiniFix);
        // The small repair adds 6 health for 12 zeve (10 to 16, 200 to 188), which is 2 zeve per
        // point.
        EXPECT_EQ(16, GetCurrentPlayer().basketHealth);
        EXPECT_EQ(188, GetCurrentPlayer().zeve);
        run.CLICK(Spot::kFullFix);
        // The full repair tops health up from 16 to 25 for 18 zeve (188 to 170), again 2 zeve per
        // point.
        EXPECT_EQ(25, GetCurrentPlayer().basketHealth);
        EXPECT_EQ(170, GetCurrentPlayer().zeve);
        EXPECT_EQ(run.Encoded(GetCurrentPlayer()), run.ReadPlayerFile("Diver"));
        run.Key(kKeyEscape);
        EXPECT_TRUE(run.Dialogs().IsVisible(StageDialog::Map));
    }
    bool firstMode = false;
    {
        SCOPED_TRACE("pause, options, break");
        run.Key(kKeyEnter); // play
        run.WaitFor([&] { return run.Dialogs().IsVisible(StageDialog::Start); }, 2, "the start");
        // The pauses let the start dialog settle before Enter dismisses it and the stage runs for
        // half a second.
        run.Wait(100);
        run.Key(kKeyEnter);
        run.Wait(500);
        run.Key(kKeyEscape); // the pause menu
        ASSERT_TRUE(run.Dialogs().IsVisible(StageDialog::Menu));
        run.CLICK(Spot::kMenuOptions);
        run.CLICK(Spot::kMusicUp);
        EXPECT_EQ(80, GetMusicVolume());
        firstMode = KernelLibrary::GetMainApp()->IsFullScreen();
        // Two clicks toggle the mode and toggle it back, so both the window and the stored option
        // must end where they began.
        run.CLICK(Spot::kFullScreen);
        run.CLICK(Spot::kFullScreen);
        EXPECT_EQ(firstMode, KernelLibrary::GetMainApp()->IsFullScreen());
        EXPECT_EQ(firstMode, GetFullScreen());
        run.Key(kKeyEscape); // the options
        EXPECT_TRUE(run.Dialogs().IsVisible(StageDialog::Menu));
        run.CLICK(Spot::kMenuBreak);
        EXPECT_TRUE(run.Dialogs().IsVisible(StageDialog::Map));
        EXPECT_EQ(1, GetCurrentPlayer().stage); // a broken stage changes nothing
        EXPECT_EQ(run.Encoded(GetCurrentPlayer()), run.ReadPlayerFile("Diver"));
    }
    {
        SCOPED_TRACE("another player, switching back, deleting");
        run.CLICK(Spot::kMapProfiles);
        ASSERT_TRUE(run.Start().IsActive());
        run.CLICK(Spot::kProfileLink);
        // The new player becomes current at once; the slot clicks then prove that the list
        // switches between both players.
        run.CLICK(Spot::kNew);
        run.Type("Mia");
        run.Key(kKeyEnter);
        EXPECT_EQ("Mia", GetCurrentPlayer().name);
        run.CLICK(Spot::kSlot1);
        EXPECT_EQ("Diver", GetCurrentPlayer().name);
        run.CLICK(Spot::kSlot2);
        // Mia sits in the second slot and is deleted there, which leaves only Diver, with current
        // status, and no file for Mia.
        run.CLICK(Spot::kDelete);
        run.CLICK(Spot::kDeleteYes);
        ASSERT_EQ(1u, GetPlayerList().GetPlayerCount());
        EXPECT_EQ("Diver", GetCurrentPlayer().name);
        EXPECT_TRUE(run.ReadPlayerFile("Mia").empty());
        run.Key(kKeyEnter);
        diverFile = run.Encoded(GetCurrentPlayer());
        EXPECT_EQ(diverFile, run.ReadPlayerFile("Diver"));
    }
    {
        SCOPED_TRACE("quit from the start screen, and start again");
        // Closing the window, then ticking and shutting down, must not rewrite Diver's file; the
        // next Boot reloads it and must restore the same record and options.
        run.CloseWindow();
        run.Wait(20);
        run.Shutdown();
        EXPECT_EQ(diverFile, run.ReadPlayerFile("Diver"));
        run.Boot(8);
        ASSERT_EQ(1u, GetPlayerList().GetPlayerCount());
        EXPECT_EQ(diverFile, run.Encoded(GetCurrentPlayer()));
        // The music volume and screen mode set during the pause survive the restart, so they are
        // saved outside the player records.
        EXPECT_EQ(80, GetMusicVolume());
        EXPECT_EQ(firstMode, GetFullScreen());
        EXPECT_EQ("Diver!", run.Start().GetNameText());
    }
    // The streamed message is only built when the check fails, so front() is only read when
    // failures is not empty.
    EXPECT_TRUE(run.failures.empty()) << run.failures.front();
}

TEST(ScreenJourney, TheLastStageOfTheLastAreaEndsTheGame)
{
    Journey run;
    PlayerInfo player;
    player.isCurrent = true;
    player.name = "Diver";
    player.area = 3;
    player.stage = 9;
    player.basket = 2;
    player.basketHealth = 40;
    // Starting on the last stage of area 3, the harness answers every dialog until the final
    // dialog appears.
    player.zeve = 70000; // the total passes what the save file's field can hold
    player.jewels = 500;
    player.zeveVazes = 10;
    player.silverVazes = 5;
    player.bronzeVazes = 2;
    player.keysHintShown = player.timerHintShown = player.bonusLineHintShown = true;
    run.WritePlayer(player);
    run.turnEverythingIntoJewels = true;
    run.answerDialogs = true;
    run.Boot(11);
    run.WaitFor([&] { return run.Dialogs().IsVisible(StageDialog::Final); }, 200, "the end");
    run.answerDialogs = false;
    const PlayerInfo& finished = GetCurrentPlayer();
    // At least 600 jewels means the total below is at least 600 * 2 + 70000 = 71200 before any
    // vazes are counted.
    ASSERT_GE(finished.jewels, 600);
    const std::uint32_t total = finished.jewels * 2u + static_cast<std::uint32_t>(finished.zeve) +
                                finished.zeveVazes * 200u + finished.silverVazes * 100u +
                                finished.bronzeVazes * 50u;
    // The total is over 65535, yet the stored final score is exactly 65535: the score is held at
    // that ceiling rather than wrapping.
    EXPECT_EQ(65535, finished.finalScore);
    EXPECT_GT(total, 65535u);
    EXPECT_TRUE(finished.gameFinished);
    // Finishing the game sends the player back to area 0, stage 0, and the save file matches the
    // record.
    EXPECT_EQ(0, finished.area);
    EXPECT_EQ(0, finished.stage);
    EXPECT_EQ(run.Encoded(finished), run.ReadPlayerFile("Diver"));

    run.Wait(100);
    run.Key(kKeyEnter); // the final dialog's Ok: back to the start screen
    run.WaitFor([&] { return run.Start().IsActive(); }, 2, "the start screen");
    // Play does not start a new game for a finished player: the start screen stays active and
    // shows the finished dialog with the capped score.
    run.Key(kKeyEnter); // play
    EXPECT_TRUE(run.Start().IsActive());
    EXPECT_TRUE(run.Start().GetPlayerFinishedDialog()->IsVisible());
    EXPECT_TRUE(run.Start().GetPlayerFinishedDialog()->ShowsText("His score: 65535"));
    EXPECT_TRUE(run.failures.empty()) << run.failures.front();
}

} // namespace
} // namespace Gamespace
