// The dialogs through the real input path: keys, showing twice, the stage dialogs, options, shop,
// workshop and map. SPDX-License-Identifier: MIT
#include "controls/factory.h"
#include "game/baskets.h"
#include "game/dialogs/achive_dlg.h"
#include "game/dialogs/dialogs_shop.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/dialogs/progress_save.h"
#include "game/dialogs/stage_dialogs.h"
#include "game/game_options.h"
#include "game/screen_mode_key.h"
#include "screen_harness.h"

#include <gtest/gtest.h>

namespace Gamespace
{
namespace
{

using ScreenTest::ScreenHarness;

// Counts what a dialog tells its owner.
class RecordingOwner : public ControlLibrary::DialogMessageObserver
{
  public:
    // Counts each notice by its direction. The dialog id is not used.
    void OnDialogShow(int id, bool shown) override
    {
        (void)id;
        (shown ? shows : hides) += 1;
    }
    // Tests compare these counts exactly, so a notice sent twice shows up as a count of 2.
    int shows = 0;
    int hides = 0;
};

// Shortens GameDataTest::MakePlayer by always passing true as its last argument.
PlayerInfo MakePlayer(const std::string& name, std::uint16_t area, std::uint16_t stage,
                      std::uint16_t basket, std::uint16_t health, std::int32_t zeve,
                      std::uint16_t jewels)
{
    return GameDataTest::MakePlayer(name, area, stage, basket, health, zeve, jewels, true);
}

class ScreenDialogs : public ScreenHarness
{
  protected:
    // Starts the game with one saved player, who is current.
    void StartWith(const PlayerInfo& player)
    {
        // The save is written before StartGame, so that the game loads it at start.
        WriteSave(player);
        StartGame();
        ASSERT_EQ(1u, GetPlayerList().GetPlayerCount());
    }
    // Returns a reference, so tests change the live player that the dialogs read and save.
    PlayerInfo& Current() { return GetCurrentPlayer(); }
};

// Hiding a dialog that was never shown notifies no one. A second Show(true) or Show(false) in the
// same state adds no notice, so each count ends at 1.
TEST_F(ScreenDialogs, ShowingTwiceRefreshesAndHidingTwiceTellsNoOne)
{
    StartWith(MakePlayer("Diver", 0, 0, 0, 15, 0, 0));
    CommonLibrary::GameLockGuard lock;
    RecordingOwner owner;
    RulesDlg rules(&owner);
    rules.Show(false);
    EXPECT_EQ(0, owner.hides);
    rules.Show(true);
    rules.Show(true);
    EXPECT_TRUE(rules.IsVisible());
    EXPECT_EQ(1, owner.shows);
    rules.Show(false);
    rules.Show(false);
    EXPECT_FALSE(rules.IsVisible());
    EXPECT_EQ(1, owner.hides);
}

// The paging button keeps the name "Ok" while its caption reads "More" on every page but the last.
// Each Enter turns one page, and the Enter on the last page closes the dialog.
TEST_F(ScreenDialogs, ALongMessageIsReadPageByPageBeforeOk)
{
    StartWith(MakePlayer("Diver", 0, 0, 0, 15, 0, 0));
    CommonLibrary::GameLockGuard lock;
    const struct
    {
        const char* what;
        std::string message;
        std::vector<std::string> captions; // page by page
    } cases[] = {
        {"a word", "Hello", {"Ok"}},
        {"a folder path",
         "Your progress cannot be saved: the folder /home/someone/.local/share/Saltmere/Saltmere "
         "Zadi cannot be written, because the disk is full or the folder belongs to another "
         "user of this computer. Free some room or change the folder's owner. You can still "
         "play.",
         {"More", "Ok"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh owner for each case, so its hides count only that case's two showings.
        RecordingOwner owner;
        MessageDlg message(&owner);
        message.SetMessage(c.message);
        // A second showing starts on the first page again.
        for (int showing = 0; showing < 2; ++showing)
        {
            message.Show(true);
            for (const std::string& caption : c.captions)
            {
                ASSERT_TRUE(message.IsVisible());
                EXPECT_EQ(caption, message.FindButton("Ok")->GetText());
                PressKey(kKeyEnter);
            }
            EXPECT_FALSE(message.IsVisible());
        }
        EXPECT_EQ(2, owner.hides);
    }
}

// Rectangles overlap only if they intersect on both axes. Shared edges do not count: with a.x 0,
// a.width 10 and b.x 10, the test 10 < 10 is false.
bool Overlap(const ControlLibrary::VORect& a, const ControlLibrary::VORect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// A mark that covered a button would hide its caption or its click area in some basket's view.
TEST_F(ScreenDialogs, TheShopsMarksReadWholeBetweenTheSwitchAndTheButtons)
{
    StartWith(MakePlayer("Diver", 0, 0, 0, 15, 0, 0));
    CommonLibrary::GameLockGuard lock;
    ShopDlg shop(nullptr);
    shop.Show(true);
    // Both marks are placed whether shown or not; each shows for some basket.
    for (const char* mark : {"You already have this basket!", "Not available yet."})
    {
        SCOPED_TRACE(mark);
        const ControlLibrary::IVisibleObject* text = shop.FindText(mark);
        ASSERT_NE(text, nullptr);
        for (const char* button : {"btn_use_jewels", "btn_buy", "btn_return"})
        {
            SCOPED_TRACE(button);
            ASSERT_NE(shop.FindButton(button), nullptr);
            EXPECT_FALSE(
                Overlap(text->GetAbsoluteRect(), shop.FindButton(button)->GetAbsoluteRect()));
        }
    }
}

// The labels share the left edge of "Total jewels". The figures share a right edge within each
// column.
TEST_F(ScreenDialogs, TheFinalScoreLabelsStartOnOneEdgeAndTheFiguresEndOnOne)
{
    StartWith(MakePlayer("Diver", 3, 9, 2, 40, 1234, 567));
    CommonLibrary::GameLockGuard lock;
    FinishGameDlg final(nullptr);
    final.Show(true);
    const auto left = [&](const std::string& text)
    {
        const ControlLibrary::IVisibleObject* object = final.FindText(text);
        return object != nullptr ? object->GetAbsoluteRect().x : -1;
    };
    const auto right = [&](const std::string& text)
    {
        const ControlLibrary::IVisibleObject* object = final.FindText(text);
        return object != nullptr ? object->GetAbsoluteRect().x + object->GetAbsoluteRect().width
                                 : -1;
    };
    const int labelEdge = left("Total jewels");
    ASSERT_GE(labelEdge, 0);
    for (const char* label :
         {"Total gold", "Zadi vazes", "Silver vazes", "Bronze vazes", "Total scores"})
    {
        EXPECT_EQ(left(label), labelEdge) << label;
    }
    // Jewels 567 x 2 = 1134 points, gold 1234 x 1 = 1234 points.
    EXPECT_EQ(right("567"), right("1234"));
    // 2368 is 1134 + 1234. Its right edge must match the points column, not the count column.
    EXPECT_EQ(right("1134"), right("2368"));
}

// Keys go only to the topmost visible dialog, as a click would.
TEST_F(ScreenDialogs, KeysActOnlyWhereAClickCould)
{
    StartWith(MakePlayer("Diver", 0, 0, 0, 15, 0, 0));
    CommonLibrary::GameLockGuard lock;
    ExitDialog exit(nullptr);
    MessageDlg message(nullptr);

    // Hidden: Enter confirms nothing.
    PressKey(kKeyEnter);
    EXPECT_FALSE(exit.IsConfirmed());

    // Covered by a message: Enter closes the message only.
    exit.Show(true);
    message.SetMessage("Hello");
    message.Show(true);
    PressKey(kKeyEnter);
    EXPECT_FALSE(message.IsVisible());
    EXPECT_TRUE(exit.IsVisible());
    EXPECT_FALSE(exit.IsConfirmed());

    // Escape is No; the question stays unanswered.
    PressKey(kKeyEscape);
    EXPECT_FALSE(exit.IsVisible());
    EXPECT_FALSE(exit.IsConfirmed());

    exit.Show(true);
    PressKey(kKeyEnter);
    EXPECT_FALSE(exit.IsVisible());
    EXPECT_TRUE(exit.IsConfirmed());
}

// Escape closes each of these dialogs without taking its action, which the two checks after the
// loop confirm.
TEST_F(ScreenDialogs, EscapeCancelsWhereThatIsHarmless)
{
    StartWith(MakePlayer("Diver", 1, 0, 0, 15, 150, 100));
    CommonLibrary::GameLockGuard lock;
    ShopDlg shop(nullptr);
    RulesDlg rules(nullptr);
    MessageDlg message(nullptr);
    ErrorDialog error(nullptr);
    MenuDlg menu(nullptr);
    struct
    {
        const char* what;
        BaseDialog* dialog;
    } cases[] = {
        {"shop", &shop},
        {"rules", &rules},
        {"message", &message},
        {"error", &error},
        {"confirmation", &shop.GetBuyDialog()},
        {"pause menu", &menu},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.dialog->Show(true);
        ASSERT_TRUE(c.dialog->IsVisible());
        PressKey(kKeyEscape);
        EXPECT_FALSE(c.dialog->IsVisible());
    }
    EXPECT_FALSE(shop.GetBuyDialog().IsBuyConfirmed());
    EXPECT_FALSE(menu.GetBreakStage());

    // The options above the pause menu take the Escape; the menu stays.
    menu.Show(true);
    // Opens the options over the visible pause menu, so the next Escape goes to the options alone.
    Click(menu.FindButton("Options"));
    ASSERT_TRUE(menu.GetOptionsDialog().IsVisible());
    PressKey(kKeyEscape);
    EXPECT_FALSE(menu.GetOptionsDialog().IsVisible());
    EXPECT_TRUE(menu.IsVisible());
    Click(menu.FindButton("Break stage"));
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_TRUE(menu.GetBreakStage());
}

// Against the 25 the basket holds: 19 gives no vaze, 20-22 (80 %) give 3, 23-24 (92 %) give 2, and
// 25 gives 1. Kind 2 is shown as "Silver Vaze!" elsewhere in this file.
TEST_F(ScreenDialogs, ResultDialogAwardsTheVazeOfTheFillOncePerPress)
{
    // Basket 0 holds 25 jewels; stage 1 of area 1 asks for 5.
    StartWith(MakePlayer("Diver", 0, 0, 0, 15, 0, 0));
    CommonLibrary::GameLockGuard lock;
    RecordingOwner owner;
    FinishDlg result(&owner);
    const struct
    {
        std::uint16_t jewels;
        std::uint16_t medal;
    } cases[] = {
        {0, 0}, {19, 0}, {20, 3}, {22, 3}, {23, 2}, {24, 2}, {25, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.jewels);
        StageCounters::SetStageJewels(c.jewels);
        // A copy taken before the press, so that won counts only the vazes this showing added.
        const PlayerInfo before = Current();
        result.Show(true);
        EXPECT_EQ(c.medal, result.GetMedal());
        PressKey(kKeyEnter); // Ok: the vaze, if any, is presented
        if (c.medal != 0)
        {
            EXPECT_TRUE(result.GetMedalDialog().IsVisible());
            EXPECT_EQ(c.medal, result.GetMedalDialog().GetKind());
            PressKey(kKeyEnter); // closes the vaze, which closes the result
        }
        EXPECT_FALSE(result.IsVisible());
        EXPECT_FALSE(result.GetReplay());
        const int won = (Current().zeveVazes - before.zeveVazes) +
                        (Current().silverVazes - before.silverVazes) +
                        (Current().bronzeVazes - before.bronzeVazes);
        EXPECT_EQ(c.medal != 0 ? 1 : 0, won);
    }
    // Each case closes the result once, whether or not a vaze was shown first.
    EXPECT_EQ(static_cast<int>(std::size(cases)), owner.hides);

    // Replay (Escape) counts nothing, even for a full basket.
    StageCounters::SetStageJewels(25);
    const std::uint16_t gold = Current().zeveVazes;
    result.Show(true);
    PressKey(kKeyEscape);
    EXPECT_TRUE(result.GetReplay());
    EXPECT_EQ(gold, Current().zeveVazes);

    // A failed stage with a fill of 84 % still offers its bronze vaze.
    Current().area = 1; // 30 jewels asked for, basket 0 holds 25
    StageCounters::SetStageJewels(21);
    result.Show(true);
    EXPECT_EQ(3, result.GetMedal());
}

// One line says why the stage ended, whatever the verdict: a broken basket
// with enough jewels is still a broken basket.
TEST_F(ScreenDialogs, ResultDialogSaysWhyTheStageEnded)
{
    // Basket 0 holds 25 jewels and is whole at 15; the first stage asks for 5.
    StartWith(MakePlayer("Diver", 0, 0, 0, 15, 0, 0));
    CommonLibrary::GameLockGuard lock;
    FinishDlg result(nullptr);
    // The cases set the order: a full basket (25) wins even at health 0, then health 0 means
    // broken, and any other case means time ran out.
    const struct
    {
        std::uint16_t jewels;
        std::uint16_t health;
        const char* reason;
    } cases[] = {
        {25, 15, "Your basket is full!"}, {25, 0, "Your basket is full!"},
        {10, 0, "Your basket broke."},    {2, 0, "Your basket broke."},
        {10, 3, "Time is up."},           {0, 15, "Time is up."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reason);
        SCOPED_TRACE(c.jewels);
        StageCounters::SetStageJewels(c.jewels);
        StageCounters::SetStageHealth(c.health);
        result.Show(true);
        EXPECT_TRUE(result.ShowsText(c.reason));
        // Hidden before the next case, so each case starts from a fresh showing.
        result.Show(false);
    }
}

// The longer texts a player must read whole fit their boxes on one page.
TEST_F(ScreenDialogs, RulesAndTheRescueNoteFitTheirBoxes)
{
    // Broken, with too little gold for any repair: the rescue note shows.
    StartWith(MakePlayer("Diver", 1, 0, 1, 0, 3, 0));
    CommonLibrary::GameLockGuard lock;
    RulesDlg rules(nullptr);
    rules.Show(true);
    EXPECT_TRUE(rules.ShowsText(kRulesOfPlay));
    EXPECT_EQ(rules.FindOverflows(), std::vector<std::string>{});
    RepairDlg workshop(nullptr);
    workshop.Show(true);
    EXPECT_TRUE(workshop.ShowsText(RescueRepairNote(3)));
    EXPECT_EQ(workshop.FindOverflows(), std::vector<std::string>{});
}

// Kinds 4 and 0 are ignored, so the 2 set first stays and shows as silver.
TEST_F(ScreenDialogs, MedalKindOutsideTheThreeChangesNothing)
{
    StartWith(MakePlayer("Diver", 0, 0, 0, 15, 0, 0));
    CommonLibrary::GameLockGuard lock;
    MedalDlg medal(nullptr);
    medal.SetKind(2);
    medal.SetKind(4);
    medal.SetKind(0);
    EXPECT_EQ(2, medal.GetKind());
    medal.Show(true);
    EXPECT_TRUE(medal.ShowsText("Silver Vaze!"));
}

// The cases show a step of 20: 60 becomes 100 after two presses, and 20 or 10 become 0. Values are
// clamped to 0-100, and the button toward a limit that has been reached is disabled.
TEST_F(ScreenDialogs, OptionsStepTheVolumesWithinTheirLimitsAndSwitchTheScreenBack)
{
    StartWith(MakePlayer("Diver", 0, 0, 0, 15, 0, 0));
    CommonLibrary::GameLockGuard lock;
    OptionsDialog options(nullptr);
    const struct
    {
        const char* what;
        std::uint16_t start;
        const char* button;
        int presses;
        std::uint16_t end;
        bool upEnabled, downEnabled;
    } cases[] = {
        {"60 up twice", 60, "music up", 2, 100, false, true},
        {"at 100 up", 100, "music up", 1, 100, false, true},
        {"20 down", 20, "music down", 1, 0, true, false},
        {"10 down", 10, "music down", 1, 0, true, false},
        {"0 down", 0, "music down", 1, 0, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Set straight on the options, before Show, so the dialog must read the value when it is
        // shown.
        GetGameOptions().musicVolume = c.start;
        options.Show(true);
        for (int i = 0; i < c.presses; ++i)
        {
            Click(options.FindButton(c.button));
        }
        EXPECT_EQ(c.end, GetMusicVolume());
        EXPECT_TRUE(options.ShowsText(std::to_string(c.end) + " %"));
        EXPECT_EQ(c.upEnabled, options.FindButton("music up")->IsEnabled());
        EXPECT_EQ(c.downEnabled, options.FindButton("music down")->IsEnabled());
        options.Show(false);
    }
    // Effects the same way, and the factory follows.
    GetGameOptions().effectsVolume = 60;
    options.Show(true);
    Click(options.FindButton("effects down"));
    EXPECT_EQ(40, GetEffectsVolume());
    EXPECT_EQ(40, ControlLibrary::GetFactory()->GetEffectsVolume());

    // Full screen twice: back where it began, option and window alike.
    const KernelLibrary::ISysApp* app = KernelLibrary::GetMainApp();
    ASSERT_NE(app, nullptr);
    // The starting mode differs between machines, so the checks are relative to it.
    const bool first = app->IsFullScreen();
    Click(options.FindButton("btn_full_screen"));
    EXPECT_EQ(app->IsFullScreen(), GetFullScreen());
    Click(options.FindButton("btn_full_screen"));
    EXPECT_EQ(first, app->IsFullScreen());
    EXPECT_EQ(first, GetFullScreen());

    // F11 (Alt+Enter arrives as F11) while the dialog is open: the switch
    // shows the mode the window is in, its top cell lit for full screen.
    const auto switchShowsFullScreen = [&]
    { return options.FindButton("btn_full_screen")->GetImageRects()[0].y == 0; };
    // Two presses of F11 go to the other mode and back. The option, the window and the switch
    // image must agree after each.
    for (const bool expected : {!first, first})
    {
        SCOPED_TRACE(expected ? "F11 to full screen" : "F11 back to the window");
        PressKey(kKeyFullScreen);
        EXPECT_EQ(expected, app->IsFullScreen());
        EXPECT_EQ(expected, GetFullScreen());
        EXPECT_EQ(expected, switchShowsFullScreen());
    }
    PressKey(kKeyEscape);
    EXPECT_FALSE(options.IsVisible());
}

TEST_F(ScreenDialogs, ShopBrowsesPaysAndSaves)
{
    // Area 1, basket 0, 150 gold and 100 jewels.
    StartWith(MakePlayer("Diver", 1, 0, 0, 15, 150, 100));
    CommonLibrary::GameLockGuard lock;
    ShopDlg shop(nullptr);
    shop.Show(true);
    // Every showing starts at basket 0, which the player owns.
    EXPECT_EQ(0, shop.GetBrowsedBasket());
    EXPECT_FALSE(shop.FindButton("btn_left")->IsEnabled());
    EXPECT_FALSE(shop.FindButton("btn_buy")->IsEnabled());
    EXPECT_TRUE(shop.ShowsText("You already have this basket!"));

    Click(shop.FindButton("btn_right"));
    EXPECT_TRUE(shop.ShowsText("Price : 200"));
    EXPECT_FALSE(shop.ShowsText("You already have this basket!"));
    // 150 gold is less than the price of 200.
    EXPECT_FALSE(shop.FindButton("btn_buy")->IsEnabled()); // 150 gold
    Click(shop.FindButton("btn_use_jewels"));
    // 150 gold + 100 jewels = 250, so with the switch on each jewel counts as one unit of cash.
    EXPECT_TRUE(shop.ShowsText("Your cash : 250"));
    EXPECT_TRUE(shop.FindButton("btn_buy")->IsEnabled());

    // Basket 2 is not sold yet, so right and buy are disabled there. Left returns to basket 1.
    Click(shop.FindButton("btn_right"));
    EXPECT_TRUE(shop.ShowsText("Not available yet."));
    EXPECT_FALSE(shop.FindButton("btn_right")->IsEnabled());
    EXPECT_FALSE(shop.FindButton("btn_buy")->IsEnabled());
    Click(shop.FindButton("btn_left"));

    // No changes nothing and leaves the shop open.
    Click(shop.FindButton("btn_buy"));
    ASSERT_TRUE(shop.GetBuyDialog().IsVisible());
    Click(shop.GetBuyDialog().FindButton("No"));
    EXPECT_TRUE(shop.IsVisible());
    EXPECT_EQ(150, Current().zeve);
    EXPECT_EQ(0, Current().basket);

    // Pays 200 as all 150 gold plus 50 jewels, leaving 0 gold and 50 jewels. Basket 1 comes at
    // health 25, and the save is written at once.
    Click(shop.FindButton("btn_buy"));
    Click(shop.GetBuyDialog().FindButton("Yes"));
    EXPECT_FALSE(shop.IsVisible());
    EXPECT_EQ(0, Current().zeve);
    EXPECT_EQ(50, Current().jewels);
    EXPECT_EQ(1, Current().basket);
    EXPECT_EQ(25, Current().basketHealth);
    EXPECT_EQ(Encoded(Current()), ReadSave("Diver"));

    // The next showing starts over at basket 0 with the switch off.
    shop.Show(true);
    EXPECT_EQ(0, shop.GetBrowsedBasket());
    EXPECT_FALSE(shop.IsPayingWithJewels());
}

// From the cases: damage is the basket's full health minus its health, with full health 25 for
// basket 1 and 15 for basket 0. Health above full counts as no damage. The full fix costs 2 gold a
// point on basket 1 (7 points cost 14) and 1 on basket 0. The mini fix repairs 6 points for 12
// gold, so it is off when damage is under 6 or gold is under 12.
TEST_F(ScreenDialogs, WorkshopOffersTheRepairsTheRulesAllow)
{
    StartWith(MakePlayer("Diver", 2, 0, 1, 20, 100, 0));
    CommonLibrary::GameLockGuard lock;
    RepairDlg workshop(nullptr);
    const struct
    {
        const char* what;
        std::uint16_t basket, health;
        std::int32_t zeve;
        const char* damage;
        const char* fullText;
        bool full, mini;
    } cases[] = {
        {"damage 5, 6 points a repair", 1, 20, 100, "You has 5 points of damage.",
         "Full fix for 10 gold.", true, false},
        {"whole", 1, 25, 100, "You has 0 points of damage.", "Full fix for 0 gold.", false, false},
        {"one over after a health kit", 0, 16, 100, "You has 0 points of damage.",
         "Full fix for 0 gold.", false, false},
        {"damage 7, 12 gold", 1, 18, 12, "You has 7 points of damage.", "Full fix for 14 gold.",
         false, true},
        {"damage 7, 11 gold", 1, 18, 11, "You has 7 points of damage.", "Full fix for 14 gold.",
         false, false},
        {"basket 0, damage 1", 0, 14, 1, "You has 1 points of damage.", "Full fix for 1 gold.",
         true, false},
        {"broken and 3 gold: the rescue takes them all and says why", 1, 0, 3,
         "You has 25 points of damage.",
         "You cannot pay for a playable basket, so the full fix "
         "takes all your 3 gold.",
         true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Current().basket = c.basket;
        Current().basketHealth = c.health;
        Current().zeve = c.zeve;
        workshop.Show(true);
        EXPECT_TRUE(workshop.ShowsText(c.damage));
        EXPECT_TRUE(workshop.ShowsText(c.fullText));
        EXPECT_EQ(c.full, workshop.FindButton("Full fix")->IsEnabled());
        EXPECT_EQ(c.mini, workshop.FindButton("Mini fix")->IsEnabled());
        // Only the rescue says why it asks for all the gold, in place of the price.
        const bool rescue = NeedsRescueRepair(Current());
        const std::int32_t price = GetFullFixCost(Current());
        EXPECT_EQ(rescue, workshop.ShowsText(RescueRepairNote(price)));
        EXPECT_EQ(!rescue, workshop.ShowsText("Full fix for " + std::to_string(price) + " gold."));
        PressKey(kKeyEscape);
        EXPECT_FALSE(workshop.IsVisible());
    }
    // A small repair stays open, changes the player and is saved at once.
    Current().basket = 1;
    Current().basketHealth = 10;
    Current().zeve = 100;
    workshop.Show(true);
    EXPECT_TRUE(workshop.ShowsText("Fix 6 points for 12 gold."));
    Click(workshop.FindButton("Mini fix"));
    EXPECT_TRUE(workshop.IsVisible());
    EXPECT_EQ(16, Current().basketHealth);
    EXPECT_EQ(88, Current().zeve);
    EXPECT_EQ(Encoded(Current()), ReadSave("Diver"));
    Click(workshop.FindButton("Full fix"));
    EXPECT_EQ(25, Current().basketHealth);
    EXPECT_EQ(70, Current().zeve);
    EXPECT_EQ(Encoded(Current()), ReadSave("Diver"));
    PressKey(kKeyEnter);
    EXPECT_FALSE(workshop.IsVisible());
}

TEST_F(ScreenDialogs, MapChecksTheBasketBeforeAStage)
{
    // Area 1 with basket 1. The cases show that basket 0 is too small for this stage.
    StartWith(MakePlayer("Diver", 1, 0, 1, 25, 0, 0));
    CommonLibrary::GameLockGuard lock;
    AchiveDlg map(nullptr);
    const struct
    {
        const char* what;
        std::uint16_t basket, health;
        const char* message; // empty: the stage starts
        // Whether the workshop button is enabled, which happens only below the basket's full
        // health.
        bool workshop;
    } cases[] = {
        {"health 3", 1, 3, "Your basket has damage. Fix it first.", true},
        {"health 4 and too small", 0, 4, "Your basket has damage. Fix it first.", true},
        {"health 5", 1, 5, "", true},
        {"too small", 0, 15, "Volume of the basket is not enough!\n Try to buy a new one.", false},
        {"whole and big enough", 1, 25, "", false},
        {"one over full", 1, 26, "", false},
    };
    // Health 4 or less is refused before size, so basket 0 at health 4 gets the damage message,
    // not the size message. Health 5 plays.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Current().basket = c.basket;
        Current().basketHealth = c.health;
        map.Show(true);
        EXPECT_EQ(c.workshop, map.FindButton("workshop")->IsEnabled());
        PressKey(kKeyEnter); // exactly as the play button
        if (c.message[0] != '\0')
        {
            EXPECT_TRUE(map.IsVisible());
            EXPECT_TRUE(map.GetMessageDialog().IsVisible());
            EXPECT_TRUE(map.GetMessageDialog().ShowsText(c.message));
            PressKey(kKeyEnter); // closes the message, and only that
            EXPECT_FALSE(map.GetMessageDialog().IsVisible());
            EXPECT_TRUE(map.IsVisible());
            map.Show(false);
        }
        else
        {
            EXPECT_FALSE(map.IsVisible());
        }
        EXPECT_FALSE(map.GetProfilesRequested());
    }
    // Profiles closes the map and raises the flag. The next Show clears it.
    map.Show(true);
    Click(map.FindButton("Profiles"));
    EXPECT_FALSE(map.IsVisible());
    EXPECT_TRUE(map.GetProfilesRequested());
    // The next showing asks again.
    map.Show(true);
    EXPECT_FALSE(map.GetProfilesRequested());
}

TEST_F(ScreenDialogs, MapTotalsFollowAPurchaseAtOnce)
{
    // Area 1, stage 0 appears as "2 - 1". Buying basket 1 for 200 out of 300 gold must change the
    // map's total to 100 without reopening the map.
    StartWith(MakePlayer("Diver", 1, 0, 0, 15, 300, 7));
    CommonLibrary::GameLockGuard lock;
    AchiveDlg map(nullptr);
    map.Show(true);
    EXPECT_TRUE(map.ShowsText("300"));
    EXPECT_TRUE(map.ShowsText("2 - 1"));
    EXPECT_TRUE(map.ShowsText("Lost ship"));
    Click(map.FindButton("shop"));
    ShopDlg& shop = map.GetShopDialog();
    Click(shop.FindButton("btn_right"));
    Click(shop.FindButton("btn_buy"));
    Click(shop.GetBuyDialog().FindButton("Yes"));
    EXPECT_FALSE(shop.IsVisible());
    EXPECT_TRUE(map.ShowsText("100"));
    EXPECT_FALSE(map.ShowsText("300"));
}

TEST_F(ScreenDialogs, FailedSaveIsShownOnceAndTheGameGoesOn)
{
    StartWith(MakePlayer("Diver", 2, 0, 1, 10, 100, 0));
    CommonLibrary::GameLockGuard lock;
    // The notice belongs to the start screen, so failures from any dialog reach it.
    SaveFailureNotice* notice = StartScreen().GetSaveFailureNotice();
    ASSERT_NE(nullptr, notice);
    RepairDlg workshop(nullptr);
    workshop.Show(true);

    // The save folder becomes a file: no save can work.
    std::filesystem::remove_all(folder.Path("save"));
    GameDataTest::WriteBytes(folder.Path("save"), {1});
    Click(workshop.FindButton("Mini fix"));
    // The repair applies in memory even though the save fails.
    EXPECT_EQ(16, Current().basketHealth);
    ASSERT_TRUE(notice->GetDialog().IsVisible());
    EXPECT_TRUE(notice->GetDialog().ShowsText(SaveFailureMessage(GetPlayerList().GetLastError())));
    // The message may need more than one page, so Enter is pressed until the dialog closes, at
    // most 3 times.
    EXPECT_LE(PressEnterUntilClosed(notice->GetDialog()), 3);
    Click(workshop.FindButton("Mini fix"));
    // 16 + 6 = 22. This second failure in a row shows nothing.
    EXPECT_EQ(22, Current().basketHealth);
    EXPECT_FALSE(notice->GetDialog().IsVisible()); // told once

    // Once a save works again, the next failure is news again.
    std::filesystem::remove(folder.Path("save"));
    // Removing the file lets the save create the folder again. That successful save resets the
    // notice, so the next failure shows it.
    Click(workshop.FindButton("Full fix"));
    EXPECT_EQ(Encoded(Current()), ReadSave("Diver"));
    std::filesystem::remove_all(folder.Path("save"));
    GameDataTest::WriteBytes(folder.Path("save"), {1});
    Current().basketHealth = 10;
    workshop.Show(true);
    Click(workshop.FindButton("Mini fix"));
    EXPECT_TRUE(notice->GetDialog().IsVisible());
}

} // namespace
} // namespace Gamespace
