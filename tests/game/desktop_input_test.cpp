// The keys and pads players expect, and focus loss, through the whole game: SDL events injected
// on the dummy driver, read by the platform window, queued and dispatched into the running game.
// SPDX-License-Identifier: MIT
#include "stage_harness.h"

#include "common/game_lock.h"
#include "controls/factory.h"
#include "framework/platform/event_injection.h"
#include "game/basket_mgr.h"
#include "game/game_options.h"
#include "game/stage_dialog_set.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"

#include <gtest/gtest.h>

namespace
{

using namespace Gamespace;
using Lumo::PadAxis;
using Lumo::PadButton;
using StageTest::StageHarness;
using StageTest::Steering;

constexpr int kTickCap = 400 * 200;
constexpr int kEnter = 13;
constexpr int kF11 = 122;

PlayerInfo SeasonedPlayer()
{
    PlayerInfo player;
    player.isCurrent = true;
    player.name = "Tove";
    player.basketHealth = 100;
    player.keysHintShown = true;
    player.timerHintShown = true;
    player.bonusLineHintShown = true;
    return player;
}

// Reads what was injected and hands it to the game, as the loop would.
void Deliver()
{
    KernelLibrary::MainApp* app = KernelLibrary::GetMainApp();
    app->PollWindowEvents();
    app->DispatchQueuedMessages();
}

void Press(int key, bool alt = false)
{
    ASSERT_TRUE(Lumo::InjectKey(key, true, alt));
    ASSERT_TRUE(Lumo::InjectKey(key, false, alt));
    Deliver();
}

void PressPad(PadButton button)
{
    ASSERT_TRUE(Lumo::InjectPadButton(0, button, true));
    ASSERT_TRUE(Lumo::InjectPadButton(0, button, false));
    Deliver();
}

class DesktopInputGame : public ::testing::Test
{
  protected:
    // A stage in play, nobody steering.
    void BootIntoPlay()
    {
        run.WritePlayer(SeasonedPlayer());
        run.steering = Steering::Idle;
        run.Boot(4242);
        ASSERT_TRUE(run.RunUntil([&] { return InPlay(); }, kTickCap)) << run.Describe();
        run.answerDialogs = false;
        CommonLibrary::GameLockGuard lock;
        // The cases below step right first, so any lane but the last will do.
        ASSERT_LT(GetBasketMgr().GetLane(), GetRowsMgr().GetStage().laneCount - 1);
    }

    bool InPlay()
    {
        CommonLibrary::GameLockGuard lock;
        return run.Stage().GetPhase() == StagePhase::Playing && !run.Stage().IsPaused();
    }

    int Lane()
    {
        CommonLibrary::GameLockGuard lock;
        return GetBasketMgr().GetLane();
    }

    bool MenuShown()
    {
        CommonLibrary::GameLockGuard lock;
        return run.Stage().GetDialogs().IsVisible(StageDialog::Menu);
    }

    void ExpectNoFailures()
    {
        for (const std::string& failure : run.failures)
        {
            ADD_FAILURE() << failure;
        }
    }

    StageHarness run;
};

TEST_F(DesktopInputGame, ArrowKeysAAndDAndThePadMoveTheBasket)
{
    BootIntoPlay();
    const int start = Lane();
    const struct
    {
        const char* what;
        int key; // or 0 for the pad
        PadButton button;
        int step;
    } cases[] = {
        {"D", 'D', PadButton::Other, +1},
        {"A", 'A', PadButton::Other, -1},
        {"Right", 39, PadButton::Other, +1},
        {"Left", 37, PadButton::Other, -1},
        {"d-pad right", 0, PadButton::DpadRight, +1},
        {"d-pad left", 0, PadButton::DpadLeft, -1},
    };
    int expected = start;
    for (const auto& c : cases)
    {
        if (c.key != 0)
        {
            Press(c.key);
        }
        else
        {
            PressPad(c.button);
        }
        expected += c.step;
        EXPECT_EQ(Lane(), expected) << c.what;
    }
    // The stick pushed right moves one lane at once, none more until it repeats,
    // and nothing when let go.
    ASSERT_TRUE(Lumo::InjectPadAxis(0, PadAxis::LeftX, 30000));
    Deliver();
    EXPECT_EQ(Lane(), start + 1);
    Deliver();
    EXPECT_EQ(Lane(), start + 1);
    ASSERT_TRUE(Lumo::InjectPadAxis(0, PadAxis::LeftX, 0));
    Deliver();
    EXPECT_EQ(Lane(), start + 1);
    ExpectNoFailures();
}

TEST_F(DesktopInputGame, StartOpensThePauseMenuAndBClosesIt)
{
    BootIntoPlay();
    PressPad(PadButton::Start);
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(InPlay());
    PressPad(PadButton::B);
    EXPECT_FALSE(MenuShown());
    EXPECT_TRUE(InPlay());
    ExpectNoFailures();
}

TEST_F(DesktopInputGame, FocusLostOrMinimisedPausesTheStageWithItsMenu)
{
    using Change = Lumo::InjectedWindowChange;
    for (Change change : {Change::FocusLost, Change::Minimized})
    {
        SCOPED_TRACE(change == Change::FocusLost ? "focus lost" : "minimised");
        if (run.stagesStarted == 0)
        {
            BootIntoPlay();
        }
        ASSERT_TRUE(InPlay());
        ASSERT_TRUE(Lumo::InjectWindowChange(change));
        Deliver();
        EXPECT_TRUE(MenuShown());
        EXPECT_FALSE(InPlay());
        // Coming back shows the menu still: the player resumes when ready.
        ASSERT_TRUE(Lumo::InjectWindowChange(Change::Restored));
        ASSERT_TRUE(Lumo::InjectWindowChange(Change::FocusGained));
        Deliver();
        EXPECT_TRUE(MenuShown());
        PressPad(PadButton::B);
        ASSERT_TRUE(InPlay());
    }
    ExpectNoFailures();
}

TEST_F(DesktopInputGame, FocusLostOnTheMapPausesNothing)
{
    PlayerInfo player = SeasonedPlayer();
    run.WritePlayer(player);
    run.steering = Steering::Jewels;
    run.turnEverythingIntoJewels = true;
    run.answers.mapTimes = 0; // stay on the map after the stage
    run.Boot(77);
    ASSERT_TRUE(run.RunUntil([&] { return run.Stage().IsMapVisible(); }, kTickCap))
        << run.Describe();
    ASSERT_TRUE(Lumo::InjectWindowChange(Lumo::InjectedWindowChange::FocusLost));
    Deliver();
    EXPECT_FALSE(MenuShown());
    EXPECT_TRUE(run.Stage().IsMapVisible());
    ExpectNoFailures();
}

TEST_F(DesktopInputGame, F11AndAltEnterSwitchTheScreenAndTheOptionFollows)
{
    BootIntoPlay();
    const KernelLibrary::ISysApp* app = KernelLibrary::GetMainApp();
    ASSERT_NE(app, nullptr);
    const bool windowed = !app->IsFullScreen();
    Press(kF11);
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_EQ(app->IsFullScreen(), windowed);
        EXPECT_EQ(GetFullScreen(), windowed);
    }
    // Alt+Enter switches back and is no Enter: the stage goes on unpaused and
    // no dialog opens or closes.
    Press(kEnter, true);
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_EQ(app->IsFullScreen(), !windowed);
        EXPECT_EQ(GetFullScreen(), !windowed);
    }
    EXPECT_TRUE(InPlay());
    // The key also works above an open dialog, leaving the dialog as it was.
    PressPad(PadButton::Start);
    ASSERT_TRUE(MenuShown());
    Press(kF11);
    EXPECT_TRUE(MenuShown());
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_EQ(GetFullScreen(), windowed);
    }
    Press(kF11);
    ExpectNoFailures();
}

TEST_F(DesktopInputGame, PadsThatNameNoRealDeviceChangeNothing)
{
    BootIntoPlay();
    const int lane = Lane();
    ASSERT_TRUE(Lumo::InjectPadAdded(31));
    ASSERT_TRUE(Lumo::InjectPadRemoved(9999));
    ASSERT_TRUE(Lumo::InjectPadAdded(-1));
    Deliver();
    EXPECT_EQ(Lane(), lane);
    EXPECT_TRUE(InPlay());
    ExpectNoFailures();
}

} // namespace
