// The start screen and the profile dialogs through the real input path, the save files' bytes
// included. SPDX-License-Identifier: MIT
#include "controls/button_vo.h"
#include "framework/app/player_folder.h"
#include "framework/platform/event_injection.h"
#include "game/dialogs/dialogs_profiles.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/dialogs/player_finished_dlg.h"
#include "game/dialogs/progress_save.h"
#include "screen_harness.h"

#include <gtest/gtest.h>

namespace Gamespace
{
namespace
{

PlayerInfo Saved(const std::string& name, bool current = false)
{
    PlayerInfo player;
    player.name = name;
    player.isCurrent = current;
    player.basketHealth = 15;
    return player;
}

class StartScreenTest : public ScreenTest::ScreenHarness
{
  protected:
    ProfilesDialog& Profiles() { return *StartScreen().GetProfilesDialog(); }
    NewPlayerDialog& NewPlayer() { return Profiles().GetNewPlayerDialog(); }
    DeletePlayerDialog& DeletePlayer() { return Profiles().GetDeletePlayerDialog(); }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < GetPlayerList().GetPlayerCount(); ++i)
        {
            names.push_back(GetPlayerList().GetPlayer(i)->name);
        }
        return names;
    }
    // Types a name into the open new-player dialog and presses Enter.
    void CreatePlayer(const std::string& name)
    {
        Type(name);
        PressKey(kKeyEnter);
    }
};

TEST_F(StartScreenTest, FirstStartAsksForAPlayerAboveTheListAndSavesIt)
{
    StartGame();
    Tick(10); // the one-shot timer opens the profiles
    ASSERT_TRUE(Profiles().IsVisible());
    ASSERT_TRUE(NewPlayer().IsVisible());
    // The list first, the name above it: keys and clicks reach the name.
    EXPECT_GT(NewPlayer().GetKeyLayer(), Profiles().GetKeyLayer());
    EXPECT_FALSE(NewPlayer().FindButton("Cancel")->IsEnabled());
    EXPECT_FALSE(NewPlayer().FindButton("Create")->IsEnabled());

    PressKey(kKeyEscape); // no player yet: nothing to go back to
    PressKey(kKeyEnter);  // nothing typed: nothing to create
    EXPECT_TRUE(NewPlayer().IsVisible());
    EXPECT_TRUE(Profiles().IsVisible());
    EXPECT_EQ(0u, GetPlayerList().GetPlayerCount());

    CreatePlayer("Diver");
    EXPECT_FALSE(NewPlayer().IsVisible());
    EXPECT_TRUE(Profiles().IsVisible());
    ASSERT_EQ(std::vector<std::string>{"Diver"}, Names());
    EXPECT_TRUE(GetCurrentPlayer().isCurrent);
    EXPECT_EQ(Encoded(GetCurrentPlayer()), ReadSave("Diver"));
    EXPECT_EQ("Diver", Profiles().GetNameSlot(0)->GetText());

    PressKey(kKeyEnter); // Ok
    EXPECT_FALSE(Profiles().IsVisible());
    EXPECT_EQ("Diver!", StartScreen().GetNameText());
    EXPECT_EQ("if you not Diver click here", StartScreen().GetProfileLink()->GetText());
}

TEST_F(StartScreenTest, NamesAreCheckedAsTheyAreTypedAndPasted)
{
    WriteSave(Saved("Diver", true));
    StartGame();
    const struct
    {
        const char* what;
        std::string typed;
        bool pasted;
        bool created;
        std::string name;
    } cases[] = {
        {"blanks only", "   ", false, false, ""},
        {"a blank inside", "Old Diver", false, true, "Old Diver"},
        {"the same name", "Diver", false, false, ""},
        {"another case", "diver", false, true, "diver"},
        {"a fifteenth character typed", "Fifteen chars!!", false, true, "Fifteen chars!"},
        {"control keys and a non-font character",
         "a\tb\x1b"
         "c\x85",
         false, true, "abc"},
        {"Latin-1 letters typed", "Zo\xEB M\xFCller", false, true, "Zo\xEB M\xFCller"},
        {"UTF-8 pasted becomes Latin-1", "Zo\xC3\xAB M\xC3\xBCller", true, true,
         "Zo\xEB M\xFCller"},
        {"a no-break space is no blank to keep",
         "a\xA0"
         "b",
         false, true, "ab"},
        {"a fifteenth character pasted", "Pasted fifteen!", true, true, "Pasted fifteen"},
        {"control characters pasted", "x\ty", true, true, "xy"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Click(StartScreen().GetProfileLink());
        ASSERT_TRUE(Profiles().IsVisible());
        Click(Profiles().FindButton("btn_new"));
        ASSERT_TRUE(NewPlayer().IsVisible());
        EXPECT_TRUE(NewPlayer().FindButton("Cancel")->IsEnabled());
        if (c.pasted)
        {
            app->SetClipboard(c.typed);
            Send(Lumo::WindowMessageKind::KeyDown, 0, 0, 0, 17);
            PressKey(86);
            Send(Lumo::WindowMessageKind::KeyUp, 0, 0, 0, 17);
        }
        else
        {
            Type(c.typed);
        }
        // Blanks alone leave Create off, and the dialog says why.
        const bool blanksOnly = c.typed.find_first_not_of(' ') == std::string::npos;
        EXPECT_EQ(blanksOnly, NewPlayer().ShowsText(kBlankNameNote));
        const std::size_t before = GetPlayerList().GetPlayerCount();
        PressKey(kKeyEnter);
        if (c.created)
        {
            EXPECT_FALSE(NewPlayer().IsVisible());
            ASSERT_EQ(before + 1, GetPlayerList().GetPlayerCount());
            EXPECT_EQ(c.name, GetCurrentPlayer().name);
            EXPECT_EQ(Encoded(GetCurrentPlayer()), ReadSave(c.name));
            // Back to three players for the next case.
            Click(Profiles().FindButton("btn_delete"));
            Click(DeletePlayer().FindButton("Delete"));
        }
        else
        {
            EXPECT_EQ(before, GetPlayerList().GetPlayerCount());
            if (NewPlayer().GetErrorDialog().IsVisible())
            {
                EXPECT_TRUE(
                    NewPlayer().GetErrorDialog().ShowsText("Player with this name already exist!"));
                PressKey(kKeyEscape);
                // Closing the error empties the box and types into it again.
                EXPECT_EQ("", NewPlayer().GetTypedName());
                Type("z");
                EXPECT_EQ("z", NewPlayer().GetTypedName());
            }
            PressKey(kKeyEscape); // Cancel
            EXPECT_FALSE(NewPlayer().IsVisible());
        }
        PressKey(kKeyEscape); // the list's Ok
        EXPECT_FALSE(Profiles().IsVisible());
    }
}

// The desktop sends each typed key as its text in UTF-8, after the key's own
// press where the keyboard names the key: every key reaches the name as one
// character of the names' one-byte set, accents included, one at a time and
// also in the name's last place (a key's UTF-8 bytes taken as characters
// would fill that place with half of it).
TEST_F(StartScreenTest, TypedUtf8ArrivesInTheNamesCharacterSet)
{
    WriteSave(Saved("Diver", true));
    StartGame();
    Click(StartScreen().GetProfileLink());
    Click(Profiles().FindButton("btn_new"));
    ASSERT_TRUE(NewPlayer().IsVisible());
    const struct
    {
        const char* utf8;
        int key;           // its virtual key, 0 where the game knows none
        const char* added; // to the name, in Latin-1
    } keys[] = {
        {"Z", 'Z', "Z"},         {"o", 'O', "o"},
        {"\xC3\xAB", 0, "\xEB"}, // e with diaeresis
        {" ", 0, " "},           {"M", 'M', "M"},
        {"\xC3\xBC", 0, "\xFC"}, // u with diaeresis
        {"\xC3\x9F", 0, "\xDF"}, // sharp s
        {"\xC2\xA1", 0, "\xA1"}, // the first printable sign past ASCII
        {"\xC3\xBF", 0, "\xFF"}, // the last one
        {"\xC3\x98", 0, "\xD8"}, // O with stroke
        {"\xC3\xB1", 0, "\xF1"}, // n with tilde
        {"l", 'L', "l"},         {"e", 'E', "e"},
        {"\xC3\xA9", 0, "\xE9"}, // the fourteenth character: the last the name holds
        {"x", 'X', ""},
    };
    std::string expected;
    for (const auto& typed : keys)
    {
        SCOPED_TRACE(typed.utf8);
        if (typed.key != 0)
        {
            ASSERT_TRUE(Lumo::InjectKey(typed.key, true));
        }
        ASSERT_TRUE(Lumo::InjectText(typed.utf8));
        if (typed.key != 0)
        {
            ASSERT_TRUE(Lumo::InjectKey(typed.key, false));
        }
        app->PollWindowEvents();
        app->DispatchQueuedMessages();
        expected += typed.added;
        EXPECT_EQ(expected, NewPlayer().GetTypedName());
    }
    ASSERT_EQ(static_cast<std::size_t>(kMaxNameLength), expected.size());
    PressKey(kKeyEnter);
    EXPECT_FALSE(NewPlayer().IsVisible());
    EXPECT_EQ(expected, GetCurrentPlayer().name);
    EXPECT_EQ(Encoded(GetCurrentPlayer()), ReadSave(expected));
}

TEST_F(StartScreenTest, UnsafeNamesSaveInsideTheSaveFolderAndComeBackUnchanged)
{
    WriteSave(Saved("Diver", true));
    StartGame();
    const std::vector<std::string> unsafe = {"../x", "a/b", ".x"};
    for (const std::string& name : unsafe)
    {
        Click(StartScreen().GetProfileLink());
        Click(Profiles().FindButton("btn_new"));
        CreatePlayer(name);
        PressKey(kKeyEnter);
    }
    const std::vector<std::string> expected = {"Diver", "../x", "a/b", ".x"};
    EXPECT_EQ(expected, Names());
    for (const std::string& file : GameDataTest::ListFolder(folder.Path("save")))
    {
        EXPECT_EQ(std::string::npos, file.find('/')) << file;
        EXPECT_NE('.', file.front()) << file;
    }
    EXPECT_EQ(4u, GameDataTest::ListFolder(folder.Path("save")).size());
    EXPECT_FALSE(std::filesystem::exists(folder.Path("x.usr")));

    StopGame();
    StartGame();
    std::vector<std::string> reloaded = Names();
    std::sort(reloaded.begin(), reloaded.end());
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, reloaded);
    EXPECT_EQ(".x", GetCurrentPlayer().name);
}

TEST_F(StartScreenTest, FourPlayersAtMostAndDeletingMovesTheCurrentOne)
{
    WriteSave(Saved("Ann"));
    WriteSave(Saved("Bob", true));
    WriteSave(Saved("Cid"));
    WriteSave(Saved("Dee"));
    StartGame();
    Click(StartScreen().GetProfileLink());
    ASSERT_TRUE(Profiles().IsVisible());
    EXPECT_FALSE(Profiles().FindButton("btn_new")->IsEnabled());
    EXPECT_EQ("Dee", Profiles().GetNameSlot(3)->GetText());

    // Choosing another player moves the current mark, in memory and on disk.
    Click(Profiles().GetNameSlot(2));
    EXPECT_EQ("Cid", GetCurrentPlayer().name);
    EXPECT_EQ(0, ReadSave("Bob").at(0));
    EXPECT_EQ(1, ReadSave("Cid").at(0));

    Click(Profiles().FindButton("btn_delete"));
    ASSERT_TRUE(DeletePlayer().IsVisible());
    EXPECT_TRUE(DeletePlayer().ShowsText("Cid'?"));
    PressKey(kKeyEscape); // Cancel
    EXPECT_EQ(4u, GetPlayerList().GetPlayerCount());
    Click(Profiles().FindButton("btn_delete"));
    Click(DeletePlayer().FindButton("Delete"));
    EXPECT_EQ((std::vector<std::string>{"Ann", "Bob", "Dee"}), Names());
    EXPECT_EQ("Ann", GetCurrentPlayer().name);
    EXPECT_TRUE(ReadSave("Cid").empty());
    EXPECT_EQ(1, ReadSave("Ann").at(0));
    EXPECT_TRUE(Profiles().FindButton("btn_new")->IsEnabled());
    EXPECT_FALSE(Profiles().GetNameSlot(3)->IsEnabled());

    for (int i = 0; i < 3; ++i)
    {
        Click(Profiles().FindButton("btn_delete"));
        Click(DeletePlayer().FindButton("Delete"));
    }
    EXPECT_EQ(0u, GetPlayerList().GetPlayerCount());
    EXPECT_TRUE(GameDataTest::ListFolder(folder.Path("save")).empty());
    // The last one gone: a new name is asked for at once, and cannot be skipped.
    ASSERT_TRUE(NewPlayer().IsVisible());
    EXPECT_FALSE(NewPlayer().FindButton("Cancel")->IsEnabled());
    EXPECT_TRUE(GetCurrentPlayer().name.empty());
}

TEST_F(StartScreenTest, EnterAndSpacePlayOnlyWhenNothingCoversTheScreen)
{
    WriteSave(Saved("Diver", true));
    StartGame();
    Click(StartScreen().GetProfileLink());
    Click(Profiles().FindButton("btn_new"));
    PressKey(kKeySpace); // covered by the name dialog: not play
    EXPECT_TRUE(StartScreen().IsActive());
    PressKey(kKeyEscape);
    PressKey(kKeyEscape);
    EXPECT_FALSE(Profiles().IsVisible());

    {
        CommonLibrary::GameLockGuard lock;
        StartScreen().GetRulesDialog()->Show(true);
    }
    PressKey(kKeyEnter); // closes the rules, and only that
    EXPECT_FALSE(StartScreen().GetRulesDialog()->IsVisible());
    EXPECT_TRUE(StartScreen().IsActive());

    PressKey(kKeySpace);
    EXPECT_FALSE(StartScreen().IsActive());
}

// Full screen has no close button: Escape on the start screen asks the exit
// question, but only where a click on the screen could reach it.
TEST_F(StartScreenTest, EscapeAsksTheExitQuestionWhenNothingCoversTheScreen)
{
    WriteSave(Saved("Diver", true));
    StartGame();
    Click(StartScreen().GetProfileLink());
    PressKey(kKeyEscape); // closes the list, and only that
    EXPECT_FALSE(Profiles().IsVisible());
    EXPECT_FALSE(game->IsExitQuestionVisible());

    PressKey(kKeyEscape);
    EXPECT_TRUE(game->IsExitQuestionVisible());
    PressKey(kKeyEscape); // No
    EXPECT_FALSE(game->IsExitQuestionVisible());
    EXPECT_TRUE(StartScreen().IsActive());
    EXPECT_FALSE(app->IsShuttingDown());
}

// The quit button asks what Escape asks; Yes ends the game.
TEST_F(StartScreenTest, TheQuitButtonAsksTheExitQuestion)
{
    WriteSave(Saved("Diver", true));
    StartGame();
    Click(StartScreen().GetQuitButton());
    EXPECT_TRUE(game->IsExitQuestionVisible());
    PressKey(kKeyEscape); // No
    EXPECT_FALSE(game->IsExitQuestionVisible());
    EXPECT_TRUE(StartScreen().IsActive());
    EXPECT_FALSE(app->IsShuttingDown());

    Click(StartScreen().GetProfileLink());
    Click(StartScreen().GetQuitButton()); // under the list: out of reach
    EXPECT_FALSE(game->IsExitQuestionVisible());
    PressKey(kKeyEscape);

    Click(StartScreen().GetQuitButton());
    PressKey(kKeyEnter); // Yes
    EXPECT_TRUE(app->IsShuttingDown());
}

TEST_F(StartScreenTest, EnterPlays)
{
    WriteSave(Saved("Diver", true));
    StartGame();
    PressKey(kKeyEnter);
    EXPECT_FALSE(StartScreen().IsActive());
}

TEST_F(StartScreenTest, PlayWithNoPlayersOpensTheProfiles)
{
    StartGame(); // before the timer opens them by itself
    EXPECT_FALSE(Profiles().IsVisible());
    PressKey(kKeyEnter);
    EXPECT_TRUE(StartScreen().IsActive());
    EXPECT_TRUE(Profiles().IsVisible());
    EXPECT_TRUE(NewPlayer().IsVisible());
}

TEST_F(StartScreenTest, AFinishedPlayerIsToldToMakeANewOne)
{
    PlayerInfo finished = Saved("Diver", true);
    finished.gameFinished = true;
    finished.finalScore = 1234;
    WriteSave(finished);
    StartGame();
    Click(StartScreen().GetPlayButton());
    EXPECT_TRUE(StartScreen().IsActive());
    PlayerFinishedDlg& dialog = *StartScreen().GetPlayerFinishedDialog();
    ASSERT_TRUE(dialog.IsVisible());
    EXPECT_TRUE(dialog.ShowsText("Diver"));
    EXPECT_TRUE(dialog.ShowsText("already finished the game."));
    EXPECT_TRUE(dialog.ShowsText("His score: 1234"));
    EXPECT_TRUE(dialog.ShowsText("Create a new player to play the game."));
    PressKey(kKeyEscape);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_TRUE(StartScreen().IsActive());
}

// What the player folder had to say when it was chosen (here: earlier
// progress it could not move) reaches the player once, in the start screen's
// message; a save that fails in the game is told there once, not again.
TEST_F(StartScreenTest, NewsAboutThePlayersFilesIsShownOnceAboveWhatOpensFirst)
{
    const std::string folderNotice =
        "Some earlier progress in /games/zadi could not be copied to /home/diver/zadi "
        "(No space left on device). It is still there; nothing was removed.";
    auto raiseFolderNotice = [&]
    {
        Lumo::PlayerFolderChoice choice;
        choice.folder = Lumo::GetPlayerFolder();
        choice.portable = true;
        choice.notice = folderNotice;
        Lumo::SetPlayerFolder(choice);
    };
    const struct
    {
        const char* what;
        bool withPlayer;
        bool failedSave; // else the folder's notice
    } cases[] = {
        {"the first start", false, false},
        {"a returning player", true, false},
        {"a save that fails", true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.Path("save"));
        std::filesystem::create_directories(folder.Path("save"));
        if (c.withPlayer)
        {
            WriteSave(Saved("Diver", true));
        }
        if (c.failedSave)
        {
            StartGame();
        }
        else
        {
            StartGame(raiseFolderNotice);
        }
        Tick(10); // the profiles open by themselves at the first start
        MessageDlg& message = StartScreen().GetSaveFailureNotice()->GetDialog();
        std::string told = folderNotice;
        if (c.failedSave)
        {
            EXPECT_FALSE(message.IsVisible());
            // The save folder becomes a file: no save can work.
            std::filesystem::remove_all(folder.Path("save"));
            GameDataTest::WriteBytes(folder.Path("save"), {1});
            CommonLibrary::GameLockGuard lock;
            EXPECT_FALSE(SaveProgress());
            told = SaveFailureMessage(GetPlayerList().GetLastError());
        }
        EXPECT_TRUE(message.IsVisible());
        EXPECT_TRUE(message.ShowsText(told));
        EXPECT_EQ(Profiles().IsVisible(), !c.withPlayer);

        // The message lies above everything: its pages, then Ok.
        EXPECT_LE(PressEnterUntilClosed(message), 3);
        EXPECT_TRUE(StartScreen().IsActive());
        EXPECT_EQ(NewPlayer().IsVisible(), !c.withPlayer);
        {
            CommonLibrary::GameLockGuard lock;
            StartScreen().Deactivate();
            StartScreen().Activate();
        }
        Tick(10);
        EXPECT_FALSE(message.IsVisible()) << "told once";
        StopGame();
    }
}

} // namespace
} // namespace Gamespace
