// The kernel: start-up resolution, the application's close paths and a whole
// run of KernelInit and KernelShutdown on SDL's dummy video driver.
// SPDX-License-Identifier: MIT
#include "common/game_lock.h"
#include "framework/app/clock.h"
#include "framework/widgets/widget_manager.h"
#include "kernel/game_interface.h"
#include "kernel/internal/game_bridge.h"
#include "kernel/internal/startup_resolution.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"
#include "kernel/sys_app.h"
#include "kernel_test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using KernelLibrary::MainApp;

// Records what the kernel asks of the game, and fails the test when any call
// came without the game lock; quits when asked to close, or at once on Start
// when told to.
class RecordingGame : public KernelLibrary::IGame
{
  public:
    // The check runs at destruction so that one record also covers calls from MainApp's teardown;
    // in the MainApp tests the app is declared after the game and is destroyed first.
    ~RecordingGame() override { EXPECT_EQ(unlocked, "") << "called without the game lock"; }

    void AttachSysApp(KernelLibrary::ISysApp* newSysApp) override
    {
        sysApp = newSysApp;
        Note("attach");
    }
    void LoadResources() override { Note("load"); }
    void Unload() override { Note("unload"); }
    // With quitOnStart the game quits from inside Start, so a whole kernel run ends as soon as
    // play begins.
    void Start() override
    {
        Note("start");
        if (quitOnStart)
        {
            sysApp->Quit();
        }
    }
    void StopPlay() override { Note("stop"); }
    // Identity getters are checked for the lock but left out of calls, so the expected sequences
    // do not depend on how often they are asked.
    void GetTitle(std::string& text) override
    {
        CheckLock("title");
        text = "Saltmere Zadi";
    }
    void GetVersion(std::string& text) override
    {
        CheckLock("version");
        text = "1.2";
    }
    void GetRegistryPath(std::string& text) override
    {
        CheckLock("registry path");
        text = "Jollyvane\\SaltmereZeve";
    }
    // Without quitOnClose a close request is only noted; with it set, the request becomes a quit.
    void OnCloseRequest() override
    {
        Note("close?");
        if (quitOnClose)
        {
            sysApp->Quit();
        }
    }

    KernelLibrary::ISysApp* sysApp = nullptr;
    std::string calls;
    std::string unlocked;
    bool quitOnStart = false;
    bool quitOnClose = false;

  private:
    void Note(const char* call)
    {
        calls += std::string(call) + " ";
        CheckLock(call);
    }
    void CheckLock(const char* call)
    {
        if (!CommonLibrary::IsGameLockHeld())
        {
            unlocked += std::string(call) + " ";
        }
    }
};

using KernelTests::TempFolderTest;

using StartupResolutionTest = TempFolderTest;

// The first two bytes are a big-endian index and the third a full-screen flag: index 1 gives
// 1280x800; any other index, and any file under two bytes, gives 1024x768; any non-zero flag means
// full screen, a missing third byte means windowed, and bytes past the third are ignored.
TEST_F(StartupResolutionTest, ResolutionFileChoosesTheWindowSize)
{
    const struct
    {
        const char* what;
        bool exists;
        std::string bytes;
        int width, height;
        bool fullScreen;
    } cases[] = {
        {"missing", false, "", 1024, 768, false},
        {"empty", true, "", 1024, 768, false},
        {"index 0", true, std::string("\0\0\0", 3), 1024, 768, false},
        {"index 1", true, std::string("\0\1\0", 3), 1280, 800, false},
        {"index 1 full screen", true, std::string("\0\1\1", 3), 1280, 800, true},
        {"any non-zero flag", true, std::string("\0\1\x7f", 3), 1280, 800, true},
        {"index 2", true, std::string("\0\2\0", 3), 1024, 768, false},
        {"index 7", true, std::string("\0\7\1", 3), 1024, 768, true},
        {"index 256 (big-endian)", true, std::string("\1\0\0", 3), 1024, 768, false},
        {"two bytes only", true, std::string("\0\1", 2), 1280, 800, false},
        {"one byte only", true, std::string("\1", 1), 1024, 768, false},
        {"longer file", true, std::string("\0\1\1junk", 7), 1280, 800, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path path = folder / "resolution.opt";
        // Removed for each case, so a file from the case before cannot leak into the 'missing'
        // case.
        fs::remove(path);
        if (c.exists)
        {
            WriteBytes(path, c.bytes);
        }
        const KernelLibrary::StartupResolution resolution =
            KernelLibrary::ReadStartupResolution(path.string());
        EXPECT_EQ(resolution.width, c.width);
        EXPECT_EQ(resolution.height, c.height);
        EXPECT_EQ(resolution.fullScreen, c.fullScreen);
    }
}

using MainAppTest = TempFolderTest;

TEST_F(MainAppTest, TakesItsIdentityFromTheGameAndItsSizeFromTheResolutionFile)
{
    // Index 1 with flag 0: expect 1280x800, windowed.
    WriteBytes(folder / "resolution.opt", std::string("\0\1\0", 3));
    RecordingGame game;
    MainApp app(&game, std::make_unique<Lumo::ManualClock>(), folder.string());
    EXPECT_EQ(app.title, "Saltmere Zadi");
    EXPECT_EQ(app.productName, "Saltmere Zadi");
    EXPECT_EQ(app.productVersion, "1.2");
    EXPECT_EQ(app.GetRegistryKey(), "Jollyvane\\SaltmereZeve");
    int width = 0;
    int height = 0;
    app.GetScreenSize(width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 800);
    // Flag 0 in the file: display pacing on and windowed, with no full screen asked for.
    EXPECT_TRUE(app.IsDisplayPacingOn());
    EXPECT_TRUE(app.windowed);
    EXPECT_FALSE(app.fullScreenRequested);
}

TEST_F(MainAppTest, CloseButtonAsksTheGameAndOnlyItsQuitEndsTheApplication)
{
    // The loop holds the lock for its notifications; so does the test.
    CommonLibrary::GameLockGuard lock;
    RecordingGame game;
    MainApp app(&game, std::make_unique<Lumo::ManualClock>(), folder.string());
    // No kernel runs here, so the test attaches the game itself; LoadingCompleted then loads and
    // starts it.
    game.AttachSysApp(&app);
    app.LoadingCompleted();
    EXPECT_TRUE(app.IsGameStarted());
    // The bridge covers the screen and holds the keyboard focus.
    KernelLibrary::IGameBridge* bridge = app.GetBridge();
    ASSERT_NE(bridge, nullptr);
    Lumo::WidgetManager& widgets = *app.GetWidgetManager();
    EXPECT_TRUE(widgets.HasWidget(bridge));
    EXPECT_EQ(widgets.GetFocusWidget(), bridge);
    // 1024x768 because this test writes no resolution file, so the default size holds.
    EXPECT_EQ(bridge->GetRect().width, 1024);
    EXPECT_EQ(bridge->GetRect().height, 768);

    app.CloseRequest(); // the player is asked; nothing ends
    EXPECT_FALSE(app.IsShuttingDown());
    EXPECT_FALSE(app.IsClosing());

    // Now the game quits from inside the request, so stop and unload happen before CloseRequest
    // returns, the bridge leaves the widgets, and the record shows both requests.
    game.quitOnClose = true;
    app.CloseRequest();
    EXPECT_TRUE(app.IsClosing());
    EXPECT_TRUE(app.IsShuttingDown());
    EXPECT_EQ(app.GetBridge(), nullptr);
    EXPECT_TRUE(widgets.GetChildren().empty());
    EXPECT_EQ(game.calls, "attach load start close? close? stop unload ");
}

TEST_F(MainAppTest, TerminationSavesTheGameWithoutAskingIt)
{
    // The loop holds the lock for its notifications; so does the test.
    CommonLibrary::GameLockGuard lock;
    RecordingGame game;
    MainApp app(&game, std::make_unique<Lumo::ManualClock>(), folder.string());
    game.AttachSysApp(&app);
    app.LoadingCompleted();
    // Unlike CloseRequest, the game is not asked: the record goes straight from start to stop and
    // unload.
    app.TerminationRequest();
    EXPECT_TRUE(app.IsShuttingDown());
    EXPECT_EQ(game.calls, "attach load start stop unload ");
}

// No lock is taken here because the game is never called: a close already on its way when loading
// completes keeps it from starting, and since the test never attaches it either, the record stays
// empty.
TEST_F(MainAppTest, ACloseAlreadyOnItsWayKeepsTheGameOut)
{
    RecordingGame game;
    MainApp app(&game, std::make_unique<Lumo::ManualClock>(), folder.string());
    app.RequestClose();
    app.LoadingCompleted();
    EXPECT_FALSE(app.IsGameStarted());
    EXPECT_EQ(game.calls, "");
}

TEST_F(MainAppTest, SettingsAreReachableThroughTheSystemApplication)
{
    RecordingGame game;
    MainApp app(&game, std::make_unique<Lumo::ManualClock>(), folder.string());
    app.SetSettingsFilePath((folder / "settings.txt").string());
    KernelLibrary::ISysApp& sysApp = app;

    const std::int32_t number = 42;
    // Four bytes, the size of the 32-bit integer.
    ASSERT_TRUE(sysApp.WriteRegistryValue("Answer", Lumo::kRegistryInteger, &number, 4));
    ASSERT_TRUE(app.RegistryWriteString("Player", "Mira"));

    std::uint32_t type = 0;
    std::uint32_t length = 0;
    // A null buffer asks for type and size only: 5 for the four-letter string, one more than its
    // letters.
    ASSERT_TRUE(sysApp.ReadRegistryValue("Player", type, nullptr, length));
    EXPECT_EQ(type, Lumo::kRegistryString);
    EXPECT_EQ(length, 5u);
    char small[2] = {};
    length = sizeof small;
    // A two-byte buffer is too small: the read fails but still reports the 5 bytes needed.
    EXPECT_FALSE(sysApp.ReadRegistryValue("Player", type, small, length));
    EXPECT_EQ(length, 5u);

    std::int32_t readBack = 0;
    length = sizeof readBack;
    ASSERT_TRUE(sysApp.ReadRegistryValue("Answer", type, &readBack, length));
    EXPECT_EQ(type, Lumo::kRegistryInteger);
    EXPECT_EQ(readBack, 42);
    // A name never written reads as a failure.
    EXPECT_FALSE(sysApp.ReadRegistryValue("Nothing", type, &readBack, length));

    // A 1024-byte write succeeds but reads stop at 1023 bytes: the same text one byte shorter
    // reads back whole.
    std::string text(1024, 'x');
    ASSERT_TRUE(app.RegistryWriteString("Long", text));
    std::string readText;
    EXPECT_FALSE(app.RegistryReadString("Long", readText)); // beyond 1023 bytes
    text.pop_back();
    ASSERT_TRUE(app.RegistryWriteString("Long", text));
    EXPECT_TRUE(app.RegistryReadString("Long", readText));
    EXPECT_EQ(readText, text);

    // An empty registry key leaves nowhere to write, so even an integer write fails.
    app.SetRegistryKey("");
    EXPECT_FALSE(app.RegistryWriteInteger("Answer", 1));
}

// A whole run: the window is made on the dummy driver, the game comes in
// after loading, quits at once, and everything is torn down and written.
using KernelRunTest = KernelTests::KernelRunFixture;

// The first run passes -diagnostics and must print statistics; the second, a player's run, must
// not; the settings file is read after both runs.
TEST_F(KernelRunTest, KernelRunsTheGameFromStartToQuitAndWritesTheSettings)
{
    RecordingGame game;
    game.quitOnStart = true;
    const std::string output = RunKernel(game, true);

    EXPECT_EQ(game.calls, "attach load start stop unload ");
    EXPECT_NE(output.find("Update Count  = "), std::string::npos) << output;
    RecordingGame quiet;
    quiet.quitOnStart = true;
    const std::string playerOutput = RunKernel(quiet);
    EXPECT_EQ(playerOutput.find("Update Count  = "), std::string::npos)
        << "a player's quit prints no statistics: " << playerOutput;
    const std::string settings = ReadSettingsFile();
    EXPECT_NE(settings.find("i\tInProgress\t0\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("i\tMusicVolume\t85\n"), std::string::npos) << settings;
}

// KernelInit is called twice with no shutdown between: the second call shuts the first kernel down
// itself, which is why the record holds two full sequences and only one KernelShutdown follows.
TEST_F(KernelRunTest, SecondKernelInitFirstShutsThePreviousKernelDown)
{
    RecordingGame game;
    game.quitOnStart = true;
    char program[] = "saltmere-zadi";
    char* argv[] = {program, nullptr};
    const KernelLibrary::InstanceHandle first{1, argv};
    const KernelLibrary::InstanceHandle second{1, argv};

    testing::internal::CaptureStderr();
    ASSERT_TRUE(KernelLibrary::KernelInit(&first, &game));
    const MainApp* firstApp = KernelLibrary::GetMainApp();
    // The first kernel's lock goes with it, so the second run is not refused.
    ASSERT_TRUE(KernelLibrary::KernelInit(&second, &game));
    testing::internal::GetCapturedStderr();
    EXPECT_NE(KernelLibrary::GetMainApp(), nullptr);
    (void)firstApp;
    KernelLibrary::KernelShutdown(&second);
    EXPECT_EQ(game.calls, "attach load start stop unload attach load start stop unload ");
}

// A refused option still makes KernelInit return true, but the game is only attached: no window,
// no loading and no settings written.
TEST_F(KernelRunTest, RefusedOptionEndsTheRunBeforeAnyWindow)
{
    RecordingGame game;
    char program[] = "saltmere-zadi";
    char bogus[] = "-bogus";
    char* argv[] = {program, bogus, nullptr};
    const KernelLibrary::InstanceHandle instance{2, argv};
    testing::internal::CaptureStderr();
    ASSERT_TRUE(KernelLibrary::KernelInit(&instance, &game));
    const std::string output = testing::internal::GetCapturedStderr();
    KernelLibrary::KernelShutdown(&instance);
    EXPECT_NE(output.find("Invalid command line parameter: -bogus"), std::string::npos) << output;
    EXPECT_EQ(game.calls, "attach ");
    EXPECT_EQ(ReadSettingsFile(), ""); // nothing written
}

} // namespace
