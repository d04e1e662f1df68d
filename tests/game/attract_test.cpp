// The attract mode: the start screen left alone plays a shipped replay until a key or a click,
// and the players, their files, the options and the clock come back as they were.
// SPDX-License-Identifier: MIT
#include "game/attract_replays.h"
#include "game/dialogs/dialogs_profiles.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/dialogs/player_finished_dlg.h"
#include "game/game_mgr.h"
#include "game/replay_recorder.h"
#include "game/stage_dialog_set.h"
#include "screen_harness.h"
#include "stage_harness.h"

#include "framework/app/player_folder.h"
#include "framework/pak/pak_interface.h"
#include "framework/pak/pak_writer.h"

#include <gtest/gtest.h>

#include <functional>

namespace Gamespace
{
namespace
{

using ScreenTest::Bytes;
namespace fs = std::filesystem;

constexpr int kMs = 1;
constexpr int kSecond = 1000 * kMs;
// The longest shipped stage and the way to it, with room to spare.
constexpr int kReplayCap = 150 * kSecond;

PlayerInfo Saved(const std::string& name, std::uint16_t area, std::uint16_t stage, bool current)
{
    PlayerInfo player;
    player.name = name;
    player.isCurrent = current;
    player.area = area;
    player.stage = stage;
    player.zeve = 120;
    player.jewels = 33;
    player.basket = 1;
    player.basketHealth = 20;
    player.keysHintShown = true;
    return player;
}

class AttractMode : public ScreenTest::ScreenHarness
{
  protected:
    // Two players, the second current, with the options file a player
    // would have; the sounds go to a recording stand-in.
    void StartWithPlayers(std::size_t replays = kShippedReplayCount)
    {
        for (const PlayerInfo& player : players)
        {
            WriteSave(player);
        }
        GameDataTest::WriteBytes(folder.Path("options.opt"), options);
        StartGame(
            [this]
            {
                auto recording = std::make_unique<StageTest::RecordingMusic>();
                music = recording.get();
                app->ReplaceMusicInterface(std::move(recording));
            });
        ASSERT_EQ(game->GetAttractReplayCount(), replays);
    }

    // One 5 ms step of the loop: a clock tick, by hand or the loop's own
    // when it drives the clock, then the posted work and the queued input.
    void Step()
    {
        if (app->IsLoopDrivingClock())
        {
            app->TickClockFromLoop();
        }
        else
        {
            time->TickAll();
        }
        app->DispatchQueuedMessages();
    }
    void Pass(int milliseconds)
    {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += 5)
        {
            Step();
        }
    }
    bool PassUntil(const std::function<bool()>& condition, int most)
    {
        for (int elapsed = 0; elapsed < most; elapsed += 5)
        {
            if (Locked(condition))
            {
                return true;
            }
            Step();
        }
        return Locked(condition);
    }
    static bool Locked(const std::function<bool()>& condition)
    {
        CommonLibrary::GameLockGuard lock;
        return condition();
    }

    bool On() const
    {
        return Locked([this] { return game->IsAttractModeOn(); });
    }
    ReplayRecorder& Recorder() { return game->GetReplayRecorder(); }
    GameMgr& Stage() { return game->GetStageModule(); }
    bool InPlay()
    {
        return Locked([this] { return Stage().GetPhase() == StagePhase::Playing; });
    }
    // Idle until a replay plays its stage.
    void UntilReplayInPlay()
    {
        ASSERT_TRUE(PassUntil([this] { return game->IsAttractModeOn(); }, kAttractIdleMs + 10));
        ASSERT_TRUE(
            PassUntil([this] { return Stage().GetPhase() == StagePhase::Playing; }, 20 * kSecond));
        Pass(5 * kSecond);
    }

    static std::string CurrentName()
    {
        CommonLibrary::GameLockGuard lock;
        return GetCurrentPlayer().name;
    }

    // What the players' files and folder hold.
    struct Disk
    {
        std::vector<Bytes> saves;
        std::vector<std::string> files;
        Bytes options;
        bool operator==(const Disk&) const = default;
        friend void PrintTo(const Disk& disk, std::ostream* out)
        {
            for (const Bytes& save : disk.saves)
            {
                *out << "\n  save of " << save.size() << " bytes:";
                for (const std::uint8_t byte : save)
                {
                    *out << ' ' << static_cast<int>(byte);
                }
            }
            *out << "\n  files:";
            for (const std::string& file : disk.files)
            {
                *out << ' ' << file;
            }
            *out << "\n  options of " << disk.options.size() << " bytes";
        }
    };
    Disk ReadDisk() const
    {
        Disk disk;
        for (const PlayerInfo& player : players)
        {
            disk.saves.push_back(ReadSave(player.name));
        }
        std::error_code ignored;
        for (const auto& item : fs::recursive_directory_iterator(folder.Path("save"), ignored))
        {
            disk.files.push_back(item.path().filename().string());
        }
        for (const auto& item :
             fs::recursive_directory_iterator(Lumo::PlayerFilePath("replays"), ignored))
        {
            disk.files.push_back(item.path().filename().string());
        }
        std::sort(disk.files.begin(), disk.files.end());
        disk.options = GameDataTest::ReadBytes(folder.Path("options.opt"));
        return disk;
    }
    Disk Expected() const
    {
        Disk disk;
        for (const PlayerInfo& player : players)
        {
            disk.saves.push_back(Encoded(player));
            disk.files.push_back(PlayerFileName(player.name));
        }
        std::sort(disk.files.begin(), disk.files.end());
        disk.options = options;
        return disk;
    }

    // The start screen as the player left it.
    void ExpectStartScreenAsLeft()
    {
        CommonLibrary::GameLockGuard lock;
        EXPECT_FALSE(game->IsAttractModeOn());
        EXPECT_TRUE(StartScreen().IsPlain());
        EXPECT_FALSE(Stage().IsActive());
        EXPECT_FALSE(Stage().IsMapVisible());
        EXPECT_EQ(StartScreen().GetNameText(), "Kel!");
        ASSERT_EQ(GetPlayerList().GetPlayerCount(), players.size());
        for (std::size_t i = 0; i < players.size(); ++i)
        {
            EXPECT_EQ(Encoded(*GetPlayerList().GetPlayer(i)), Encoded(players[i]));
        }
        EXPECT_EQ(GetCurrentPlayer().name, "Kel");
        EXPECT_EQ(GetMusicVolume(), 40);
        EXPECT_EQ(GetEffectsVolume(), 80);
        EXPECT_FALSE(app->IsLoopDrivingClock()) << "the clock is back on its own";
        EXPECT_EQ(Recorder().GetMode(), ReplayMode::Record) << "the player's stages are recorded";
        EXPECT_FALSE(music->IsPlayingFile("sounds/back.ogg"));
    }

    const std::vector<PlayerInfo> players = {Saved("Ansa", 1, 4, false), Saved("Kel", 2, 7, true)};
    // Music 40 %, effects 80 %.
    const Bytes options = {0, 40, 0, 80, 0, 0};
    StageTest::RecordingMusic* music = nullptr;
};

// A minute of nothing on the start screen, and not a tick less, starts a
// replay; a key, a click or a pointer movement counts the minute again.
TEST_F(AttractMode, StartsAfterAMinuteWithoutInputAndNotBefore)
{
    const struct
    {
        const char* what;
        std::function<void()> input; // half-way through the minute
    } cases[] = {
        {"nothing", [] {}},
        {"a key", [this] { PressKey('A'); }},
        {"a click beside the buttons",
         [this]
         {
             Send(Lumo::WindowMessageKind::MouseDown, 20, 700, 1);
             Send(Lumo::WindowMessageKind::MouseUp, 20, 700, 1);
         }},
        {"the pointer moved", [this] { Send(Lumo::WindowMessageKind::MouseMove, 300, 200); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartWithPlayers();
        Pass(30 * kSecond);
        c.input();
        const bool inputGiven = std::string(c.what) != "nothing";
        const int untilStart = inputGiven ? kAttractIdleMs : 30 * kSecond;
        Pass(untilStart - 5);
        EXPECT_FALSE(On()) << "one tick early";
        Pass(5);
        Pass(5); // the clock's news reaches the window thread
        EXPECT_TRUE(On());
        EXPECT_EQ(CurrentName(), "Oda") << "the replay's player";
        StopGame();
    }
}

// The command line sets the wait, or turns the replays off.
TEST_F(AttractMode, TheCommandLineSetsTheWait)
{
    extraArguments = {"-attractwait", "5"};
    StartWithPlayers();
    Pass(5 * kSecond - 5);
    EXPECT_FALSE(On());
    Pass(10);
    EXPECT_TRUE(On());
    StopGame();

    extraArguments = {"-attractwait", "0"};
    StartWithPlayers(0);
    Pass(3 * kAttractIdleMs);
    EXPECT_FALSE(On());
}

// Only the plain start screen idles: with one of its dialogs, the exit
// question or the name entry open, a player is in the middle of something.
TEST_F(AttractMode, NeverStartsWhileADialogIsOpen)
{
    const struct
    {
        const char* what;
        std::function<void()> open;
        std::function<bool()> isOpen;
    } cases[] = {
        {"the options", [this] { StartScreen().GetOptionsDialog()->Show(true); },
         [this] { return StartScreen().GetOptionsDialog()->IsVisible(); }},
        {"the rules", [this] { StartScreen().GetRulesDialog()->Show(true); },
         [this] { return StartScreen().GetRulesDialog()->IsVisible(); }},
        {"the profiles", [this] { Click(StartScreen().GetProfileLink()); },
         [this] { return StartScreen().GetProfilesDialog()->IsVisible(); }},
        {"the finished player's note",
         [this] { StartScreen().GetPlayerFinishedDialog()->Show(true); },
         [this] { return StartScreen().GetPlayerFinishedDialog()->IsVisible(); }},
        {"the exit question", [this] { PressKey(27); },
         [this] { return game->IsExitQuestionVisible(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartWithPlayers();
        {
            CommonLibrary::GameLockGuard lock;
            c.open();
        }
        ASSERT_TRUE(Locked([&] { return c.isOpen(); }));
        Pass(3 * kAttractIdleMs);
        EXPECT_FALSE(On());
        EXPECT_TRUE(Locked([&] { return c.isOpen(); }));
        StopGame();
    }

    // The first start: the profiles open by themselves and ask for a name.
    std::error_code ignored;
    fs::remove_all(folder.Path("save"), ignored);
    fs::create_directories(folder.Path("save"));
    StartGame();
    Pass(3 * kAttractIdleMs);
    EXPECT_TRUE(Locked(
        [this] { return StartScreen().GetProfilesDialog()->GetNewPlayerDialog().IsVisible(); }));
    EXPECT_FALSE(On());
}

// A key or a click ends the replay at once and does nothing else: the start
// screen is back as it was, with the same players, and nothing was written
// to their files, their replays or their options.
TEST_F(AttractMode, AKeyOrAClickEndsItAndTheStartScreenIsAsLeft)
{
    const struct
    {
        const char* what;
        std::function<void()> input;
    } cases[] = {
        {"Enter", [this] { PressKey(13); }},
        {"Space, held down",
         [this]
         {
             for (int repeat = 0; repeat < 5; ++repeat)
             {
                 Send(Lumo::WindowMessageKind::KeyDown, 0, 0, 0, 32);
                 Send(Lumo::WindowMessageKind::KeyChar, 0, 0, 0, 0, ' ');
             }
             Send(Lumo::WindowMessageKind::KeyUp, 0, 0, 0, 32);
         }},
        {"Escape", [this] { PressKey(27); }},
        {"a click where the play button is", [this] { Click(StartScreen().GetPlayButton()); }},
        {"a right click",
         [this]
         {
             Send(Lumo::WindowMessageKind::MouseDown, 500, 400, -1);
             Send(Lumo::WindowMessageKind::MouseUp, 500, 400, -1);
         }},
        {"the pointer moved across",
         [this]
         {
             Send(Lumo::WindowMessageKind::MouseMove, 500, 400);
             Send(Lumo::WindowMessageKind::MouseMove, 505, 402); // a nudge is not enough
             EXPECT_TRUE(On());
             Send(Lumo::WindowMessageKind::MouseMove, 600, 450);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartWithPlayers();
        const Disk before = ReadDisk();
        ASSERT_EQ(before, Expected());
        UntilReplayInPlay();
        {
            CommonLibrary::GameLockGuard lock;
            EXPECT_TRUE(Stage().IsActive());
            EXPECT_TRUE(Recorder().IsStageRunning());
            EXPECT_TRUE(app->IsLoopDrivingClock());
            EXPECT_EQ(Recorder().GetMode(), ReplayMode::Play) << "nothing of it is recorded";
        }
        EXPECT_EQ(music->Plays("sounds/back.ogg"), 0) << "the stage's music stays silent";
        c.input();
        ExpectStartScreenAsLeft();
        Pass(2 * kSecond);
        ExpectStartScreenAsLeft(); // no stage, no dialog from the ending input
        EXPECT_EQ(ReadDisk(), before);
        StopGame();
        EXPECT_EQ(ReadDisk(), Expected()) << "the quit saved the same players";
    }
}

// The key that ended a replay is swallowed until it is let go; when its
// release went to another window, the next press of it acts again.
TEST_F(AttractMode, TheEndingKeyActsAgainAfterTheFocusWentAway)
{
    StartWithPlayers();
    UntilReplayInPlay();
    Send(Lumo::WindowMessageKind::KeyDown, 0, 0, 0, 32);
    Send(Lumo::WindowMessageKind::KeyDown, 0, 0, 0, 32); // held
    ExpectStartScreenAsLeft();
    Send(Lumo::WindowMessageKind::LostFocus);
    Send(Lumo::WindowMessageKind::GotFocus);
    PressKey(32);
    EXPECT_TRUE(Locked([this] { return Stage().IsActive(); })) << "Space plays";
}

// Left alone, each shipped replay plays to its end exactly as recorded, at
// every screen size the game offers, one after the other in one run; after
// each the start screen is back, and a minute later the next one plays.
TEST_F(AttractMode, EachShippedReplayPlaysExactlyAtEverySize)
{
    for (std::uint8_t row = 0; row < kResolutions.size(); ++row)
    {
        const Resolution size = kResolutions[row];
        GameDataTest::WriteBytes(folder.Path("resolution.opt"), {0, row, 0});
        StartWithPlayers();
        for (int number = 1; number <= kShippedReplayCount; ++number)
        {
            SCOPED_TRACE(ShippedReplayName(number, size.width, size.height));
            ASSERT_TRUE(PassUntil([this] { return game->IsAttractModeOn(); }, kAttractIdleMs + 10));
            EXPECT_TRUE(Locked([number] { return GetCurrentPlayer().area == number - 1; }))
                << "the replays take turns";
            ASSERT_TRUE(PassUntil([this] { return Recorder().IsPlaybackDone(); }, kReplayCap));
            {
                CommonLibrary::GameLockGuard lock;
                std::string differences;
                for (const std::string& line : Recorder().GetDifferences())
                {
                    differences += "\n  " + line;
                }
                EXPECT_TRUE(differences.empty()) << differences;
            }
            ASSERT_TRUE(PassUntil([this] { return !game->IsAttractModeOn(); }, 3 * kSecond));
            ExpectStartScreenAsLeft();
        }
        EXPECT_EQ(music->Plays("sounds/back.ogg"), 0);
        EXPECT_GT(music->Plays("sounds/stage_start.ogg"), 0) << "its sound effects play";
        EXPECT_EQ(ReadDisk(), Expected());
        StopGame();
    }
}

// A replay cut short by a key leaves nothing behind in the game: the next one
// still plays exactly as recorded.
TEST_F(AttractMode, AReplayCutShortLeavesTheNextOneExact)
{
    StartWithPlayers();
    UntilReplayInPlay();
    PressKey('A');
    ASSERT_FALSE(On());
    ASSERT_TRUE(PassUntil([this] { return game->IsAttractModeOn(); }, kAttractIdleMs + 10));
    EXPECT_TRUE(Locked([] { return GetCurrentPlayer().area == 1; })) << "the next replay";
    ASSERT_TRUE(PassUntil([this] { return Recorder().IsPlaybackDone(); }, kReplayCap));
    CommonLibrary::GameLockGuard lock;
    EXPECT_EQ(Recorder().GetDifferences(), std::vector<std::string>{});
}

// However the game is ended while a replay plays (its stage in play, or just
// after its result), it saves the real players, never the replay's, and the
// player's options.
TEST_F(AttractMode, AQuitDuringItSavesTheRealPlayers)
{
    const struct
    {
        const char* what;
        bool atOnce; // the process ends right after: what is on disk is all
        std::function<void()> quit;
    } endings[] = {
        {"the window's close button", false, [this] { app->CloseRequest(); }},
        {"a termination signal", false,
         [this]
         {
             CommonLibrary::GameLockGuard lock;
             app->TerminationRequest();
         }},
        {"the display lost", true, [this] { app->SaveBeforeDisplayLoss(); }},
        {"a shut-down", false, [this] { StopGame(); }},
    };
    for (const bool afterResult : {false, true})
    {
        for (const auto& ending : endings)
        {
            SCOPED_TRACE(std::string(ending.what) +
                         (afterResult ? ", after its result" : ", in play"));
            StartWithPlayers();
            UntilReplayInPlay();
            if (afterResult)
            {
                // Its map shows for a moment before the start screen comes back.
                ASSERT_TRUE(PassUntil([this] { return Recorder().IsPlaybackDone(); }, kReplayCap));
                ASSERT_TRUE(On());
            }
            // What the quit writes, and only that, is found afterwards.
            std::error_code ignored;
            fs::remove_all(folder.Path("save"), ignored);
            fs::create_directories(folder.Path("save"));
            fs::remove(folder.Path("options.opt"), ignored);
            testing::internal::CaptureStderr();
            ending.quit();
            (void)testing::internal::GetCapturedStderr();
            if (ending.atOnce)
            {
                EXPECT_EQ(ReadDisk(), Expected());
            }
            StopGame();
            EXPECT_EQ(ReadDisk(), Expected());
        }
    }
}

// The package's replays are read without trust: one damaged, one of another
// version, one of another screen size and one missing are left out, each
// named with its reason, and the good one is kept.
TEST(ShippedReplays, RefusedOnesAreLeftOutWithTheirReason)
{
    GameDataTest::ScratchFolder folder;
    Replay good;
    good.gameVersion = "1.2";
    good.screenWidth = 1280;
    good.screenHeight = 800;
    good.end.traceHash = TraceHash(good);
    Replay old = good;
    old.gameVersion = "1.1";
    Replay small = good;
    small.screenWidth = 1024;
    small.screenHeight = 768;
    std::vector<std::uint8_t> damaged = EncodeReplay(good);
    damaged[12] ^= 0x20;

    Lumo::PakWriter writer;
    const auto name = [](int number) { return ShippedReplayName(number, 1280, 800); };
    ASSERT_TRUE(writer.AddFile(name(1), EncodeReplay(good), 0));
    ASSERT_TRUE(writer.AddFile(name(2), damaged, 0));
    ASSERT_TRUE(writer.AddFile(name(3), EncodeReplay(old), 0));
    ASSERT_TRUE(writer.AddFile(name(4), EncodeReplay(small), 0));
    const std::string pak = folder.Path("replays.pak");
    ASSERT_TRUE(writer.Write(pak));
    Lumo::PakInterface package;
    ASSERT_EQ(Lumo::GetPakInterface(), &package) << "the free functions read through it";
    ASSERT_TRUE(package.AddPakFile(pak));

    const ShippedReplays shipped = LoadShippedReplays("1.2", 1280, 800);
    ASSERT_EQ(shipped.replays.size(), 1u);
    EXPECT_EQ(shipped.replays[0].gameVersion, "1.2");
    const std::vector<std::string> expected = {
        "The shipped replay replays/attract-2-1280x800.zrp cannot be played: damaged replay file",
        "The shipped replay replays/attract-3-1280x800.zrp was recorded by version 1.1 of the "
        "game, this is 1.2.",
        "The shipped replay replays/attract-4-1280x800.zrp was recorded at 1024 x 768, the "
        "screen is 1280 x 800.",
    };
    ASSERT_EQ(shipped.refusals.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(shipped.refusals[i].rfind(expected[i], 0), 0u) << shipped.refusals[i];
    }
    EXPECT_EQ(LoadShippedReplays("1.2", 1024, 768).refusals.front(),
              "The shipped replay replays/attract-1-1024x768.zrp is missing.");
}

// A package whose replays are all damaged still runs the game: it says so on
// standard error, and the start screen simply never plays one.
TEST_F(AttractMode, DamagedShippedReplaysMeanNoAttractMode)
{
    const char* binary = std::getenv("ZADI_BINARY_DIR");
    Bytes package = GameDataTest::ReadBytes(
        (fs::path(binary != nullptr ? binary : "") / "game/data.pak").string());
    const char* source = std::getenv("ZADI_SOURCE_DIR");
    for (int number = 1; number <= kShippedReplayCount; ++number)
    {
        // Stored as the package stores every byte; one bit of the middle flipped.
        Bytes stored = GameDataTest::ReadBytes(
            (fs::path(source != nullptr ? source : ".") / "data" /
             ShippedReplayName(number, kResolutions[0].width, kResolutions[0].height))
                .string());
        ASSERT_FALSE(stored.empty());
        for (std::uint8_t& byte : stored)
        {
            byte ^= Lumo::kPakXorKey;
        }
        const auto at = std::search(package.begin(), package.end(), stored.begin(), stored.end());
        ASSERT_NE(at, package.end()) << "replay " << number << " as packaged";
        *(at + static_cast<std::ptrdiff_t>(stored.size() / 2)) ^= 0x10;
    }
    fs::remove(folder.Path("data.pak"));
    GameDataTest::WriteBytes(folder.Path("data.pak"), package);
    testing::internal::CaptureStderr();
    StartWithPlayers(0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("replays/attract-3-1024x768.zrp cannot be played: damaged"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("No shipped replay can be shown"), std::string::npos) << said;
    Pass(3 * kAttractIdleMs);
    EXPECT_FALSE(On());
    ExpectStartScreenAsLeft();
}

} // namespace
} // namespace Gamespace
