// Every way a run ends takes the game out in order: under the lock, on the main thread, while the
// time system still exists. SPDX-License-Identifier: MIT
#include "common/game_lock.h"
#include "framework/platform/termination_signals.h"
#include "kernel/game_interface.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"
#include "kernel/sys_app.h"
#include "kernel_test_folder.h"
#include "time/time_system.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <unistd.h>

namespace
{

using TimeLibrary::ITimeObject;

// What ends the run, and on which thread it is asked for.
enum class From
{
    MainThread,  // inside the game's Start
    ClockThread, // inside a time object's notification
};

// One row of the table below: the label for the failure trace, the thread the end fires from, the
// action that ends the run, and the exact call record the game must finish with.
struct Ending
{
    const char* what;
    From from;
    // Receives the game's ISysApp; the rows that close, shut down or signal ignore it and reach
    // the main application or this process directly.
    std::function<void(KernelLibrary::ISysApp&)> end;
    const char* calls; // what the game is asked, in order
};

// A game as the real one behaves: it keeps a timer running while it plays,
// gives it back in Unload, and notes for every call whether the lock was held,
// whether it came on the main thread and whether the time system was there.
class EndingGame : public KernelLibrary::IGame, public TimeLibrary::TimeObjectMessageObserver
{
  public:
    // Only a reference is kept, so the Ending must outlive the game; each row of the test's array
    // does.
    explicit EndingGame(const Ending& ending) : ending(ending) {}

    void AttachSysApp(KernelLibrary::ISysApp* newSysApp) override
    {
        sysApp = newSysApp;
        Note("attach");
    }
    void LoadResources() override { Note("load"); }
    void Start() override
    {
        Note("start");
        TimeLibrary::ITimeSystem* time = TimeLibrary::GetTimeSystem();
        // The endless play timer keeps a time object alive for the whole run, so Unload has
        // something it must hand back while the time system still exists.
        playTimer = time->CreateTimeObject(this, 0, 5);
        playTimer->SetEndless(true);
        (void)playTimer->Start(false, 0);
        // Main-thread endings fire inside Start itself; no end timer is made, so endTimer stays
        // null for the rest of that run.
        if (ending.from == From::MainThread)
        {
            ending.end(*sysApp);
            return;
        }
        // Every other ending waits for this timer, so that its action runs inside a time object's
        // notification rather than in Start.
        endTimer = time->CreateTimeObject(this, 20, 20);
        (void)endTimer->Start(false, 0);
    }
    void StopPlay() override { Note("stop"); }
    void Unload() override
    {
        Note("unload");
        TimeLibrary::ITimeSystem* time = TimeLibrary::GetTimeSystem();
        if (time != nullptr)
        {
            time->ReleaseTimeObject(playTimer);
            time->ReleaseTimeObject(endTimer);
        }
    }
    void GetTitle(std::string& text) override { text = "Saltmere Zadi"; }
    void GetVersion(std::string& text) override { text = "1.2"; }
    void GetRegistryPath(std::string& text) override { text = "Jollyvane\\SaltmereZeve"; }
    // Only the close-button row reaches here; quitting from the request is what yields the stop
    // and unload after 'close?' in that row's expected record.
    void OnCloseRequest() override
    {
        Note("close?");
        sysApp->Quit();
    }

    void OnTimeObjectFinish(int id) override
    {
        // Only the end timer's finish triggers the ending; the null check covers main-thread rows,
        // where no end timer exists and only the play timer can notify.
        if (endTimer != nullptr && id == endTimer->GetId())
        {
            ending.end(*sysApp);
        }
    }

    // Each string holds call names each followed by a space, so a whole sequence compares as one
    // string, such as 'attach load start stop unload '.
    std::string calls;
    std::string unlocked;
    std::string offMainThread;
    std::string withoutTimeSystem;

  private:
    // Records the call and, separately, each of the three rules it broke; a run that keeps them
    // all leaves the three fault strings empty.
    void Note(const char* call)
    {
        const std::string name = std::string(call) + " ";
        calls += name;
        if (!CommonLibrary::IsGameLockHeld())
        {
            unlocked += name;
        }
        if (!CommonLibrary::IsMainThread())
        {
            offMainThread += name;
        }
        if (TimeLibrary::GetTimeSystem() == nullptr)
        {
            withoutTimeSystem += name;
        }
    }

    const Ending& ending;
    KernelLibrary::ISysApp* sysApp = nullptr;
    ITimeObject* playTimer = nullptr;
    ITimeObject* endTimer = nullptr;
};

class KernelEndingTest : public KernelTests::KernelRunFixture
{
  protected:
    void SetUp() override
    {
        KernelRunFixture::SetUp();
        // A termination request left over from an earlier test is cleared before the handlers go
        // in, so it cannot end this test's first run.
        Lumo::ResetTerminationRequest();
        Lumo::InstallTerminationHandlers();
    }
    void TearDown() override
    {
        Lumo::RestoreDefaultTerminationHandlers();
        Lumo::ResetTerminationRequest();
        KernelRunFixture::TearDown();
    }
};

KernelLibrary::MainApp& App()
{
    return *KernelLibrary::GetMainApp();
}

TEST_F(KernelEndingTest, EveryEndTakesTheGameOutUnderTheLockWhileTheTimeSystemExists)
{
    const char* const quitting = "attach load start stop unload ";
    const Ending endings[] = {
        {"the game quits on the main thread", From::MainThread,
         [](KernelLibrary::ISysApp& app) { app.Quit(); }, quitting},
        {"the game quits from the clock thread", From::ClockThread,
         [](KernelLibrary::ISysApp& app) { app.Quit(); }, quitting},
        {"the close button", From::ClockThread,
         [](KernelLibrary::ISysApp&) { App().RequestClose(); },
         "attach load start close? stop unload "},
        {"SIGTERM", From::ClockThread, [](KernelLibrary::ISysApp&) { kill(getpid(), SIGTERM); },
         quitting},
        {"SIGINT", From::ClockThread, [](KernelLibrary::ISysApp&) { kill(getpid(), SIGINT); },
         quitting},
        {"SIGHUP (the terminal closed)", From::ClockThread,
         [](KernelLibrary::ISysApp&) { kill(getpid(), SIGHUP); }, quitting},
        {"a shut-down asked from another thread", From::ClockThread,
         [](KernelLibrary::ISysApp&) { App().RequestShutdown(); }, quitting},
        {"a shut-down on the main thread", From::MainThread,
         [](KernelLibrary::ISysApp&) { App().Shutdown(); }, quitting},
    };
    for (const Ending& ending : endings)
    {
        SCOPED_TRACE(ending.what);
        // A signal row leaves a termination request set; resetting here keeps it from ending the
        // next row's run early.
        Lumo::ResetTerminationRequest();
        EndingGame game(ending);
        RunKernel(game);

        EXPECT_EQ(game.calls, ending.calls);
        EXPECT_EQ(game.unlocked, "") << "called without the game lock";
        EXPECT_EQ(game.offMainThread, "") << "called from another thread";
        EXPECT_EQ(game.withoutTimeSystem, "") << "called after the time system was gone";
        // Once RunKernel returns, the time system and the game lock must both be gone, so the next
        // row starts from nothing.
        EXPECT_EQ(TimeLibrary::GetTimeSystem(), nullptr);
        EXPECT_FALSE(CommonLibrary::IsGameLockHeld());
    }
}

} // namespace
