// The main loop and the game lock: what runs under it, what runs outside it, and how the loop ends.
// SPDX-License-Identifier: MIT
#include "common/game_lock.h"
#include "framework/app/lumo_app_base.h"
#include "framework/platform/termination_signals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace
{

using CommonLibrary::IsGameLockHeld;
using Lumo::WindowMessage;
using Lumo::WindowMessageKind;

// An application without a window that notes every dispatch, update, draw and
// notification of the loop ('D', 'U', 'F', 'W', 'L', 'C', 'T', 'E') and
// whether the game lock was held for it. Presenting ('P') must happen outside.
class LockCheckingApp : public Lumo::LumoAppBase
{
  public:
    LockCheckingApp() : LumoAppBase(std::make_unique<Lumo::ManualClock>(1000)) {}

    void Queue(WindowMessageKind kind)
    {
        WindowMessage message;
        message.kind = kind;
        QueueMessage(message);
    }

    // Loading is over before the loop starts, so that it ends at a known update.
    void FinishLoading()
    {
        startLoadingThreadAutomatically = false;
        MarkLoadingFinished();
    }

    // Loops until the application shuts down; statistics go to a captured stream.
    void RunQuietly()
    {
        testing::internal::CaptureStderr();
        Run();
        testing::internal::GetCapturedStderr();
    }

    std::string seen;
    std::string unlocked;
    bool presentedUnderLock = false;
    // Runs at the given update, on the main thread.
    int actionAtUpdate = -1;
    std::function<void()> action;

  protected:
    void DispatchToWidgets(const WindowMessage&) override { Note('D'); }
    bool UpdateWidgets() override
    {
        Note('U');
        if (++updates == actionAtUpdate && action)
        {
            action();
        }
        return true;
    }
    void UpdateWidgetsFraction(float) override { Note('F'); }
    bool DrawWidgets() override
    {
        Note('W');
        return true;
    }
    bool PresentFrame(const std::vector<Lumo::PixelRect>&) override
    {
        seen += 'P';
        presentedUnderLock = presentedUnderLock || IsGameLockHeld();
        return true;
    }
    void PumpWindowMessages() override {}
    void LoadingCompleted() override { Note('L'); }
    void CloseRequest() override
    {
        Note('C');
        LumoAppBase::CloseRequest();
    }
    void TerminationRequest() override
    {
        Note('T');
        LumoAppBase::TerminationRequest();
    }
    void LoopEnded() override { Note('E'); }

  private:
    void Note(char what)
    {
        seen += what;
        if (!IsGameLockHeld())
        {
            unlocked += what;
        }
    }

    int updates = 0;
};

std::size_t Count(const std::string& text, char what)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), what));
}

TEST(AppGameLock, EveryDispatchUpdateDrawAndNotificationOfTheLoopHoldsTheGameLock)
{
    LockCheckingApp app;
    app.SetDisplayPacing(true); // the fractional update pass runs too
    app.FinishLoading();
    app.Queue(WindowMessageKind::KeyDown);
    app.Queue(WindowMessageKind::MouseMove);
    app.actionAtUpdate = 40;
    app.action = [&app] { app.RequestClose(); };
    app.RunQuietly();

    for (const char what : std::string("DUFWLCE"))
    {
        EXPECT_GT(Count(app.seen, what), 0u) << what << " never came: " << app.seen;
    }
    EXPECT_EQ(app.unlocked, "") << "ran without the game lock; all: " << app.seen;
    EXPECT_FALSE(app.presentedUnderLock) << "the frame is presented outside the lock";
    EXPECT_FALSE(IsGameLockHeld()) << "the loop left the lock held";
}

TEST(AppGameLock, EveryEndOfTheLoopPassesLoopEndedOnceUnderTheLock)
{
    const struct
    {
        const char* what;
        std::function<void(LockCheckingApp&)> end;
        const char* notifications; // what the end sends before LoopEnded
    } endings[] = {
        {"shut down on the main thread", [](LockCheckingApp& app) { app.Shutdown(); }, ""},
        {"shut down asked from another thread",
         [](LockCheckingApp& app) { std::thread([&app] { app.RequestShutdown(); }).join(); }, ""},
        {"close asked from another thread",
         [](LockCheckingApp& app) { std::thread([&app] { app.RequestClose(); }).join(); }, "C"},
        {"SIGTERM or SIGINT", [](LockCheckingApp&) { Lumo::RequestTermination(); }, "T"},
    };
    for (const auto& ending : endings)
    {
        SCOPED_TRACE(ending.what);
        Lumo::ResetTerminationRequest();
        LockCheckingApp app;
        app.actionAtUpdate = 5;
        app.action = [&] { ending.end(app); };
        app.RunQuietly();

        const std::size_t ended = app.seen.find('E');
        ASSERT_NE(ended, std::string::npos) << app.seen;
        EXPECT_EQ(Count(app.seen, 'E'), 1u) << app.seen;
        EXPECT_EQ(app.seen.find_first_of("DUFW", ended), std::string::npos)
            << "the loop went on after its end: " << app.seen;
        std::string notifications;
        for (const char what : app.seen)
        {
            if (what == 'C' || what == 'T')
            {
                notifications += what;
            }
        }
        EXPECT_EQ(notifications, ending.notifications) << app.seen;
        EXPECT_EQ(app.unlocked, "") << app.seen;
    }
    Lumo::ResetTerminationRequest();
}

// Deletions queued from another thread (as a clock notification would) while
// the loop runs: every one runs once, on the main thread, under the lock.
TEST(AppGameLock, DeletionsDeferredFromAnotherThreadAllRunOnceUnderTheLock)
{
    constexpr int kDeletions = 5000;
    LockCheckingApp app;
    std::atomic<int> ran{0};
    std::atomic<int> ranBadly{0};
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> allQueued{false};
    std::thread queuer(
        [&]
        {
            for (int i = 0; i < kDeletions; ++i)
            {
                app.DeferDeletion(
                    [&]
                    {
                        if (!IsGameLockHeld() || std::this_thread::get_id() != mainThread)
                        {
                            ranBadly.fetch_add(1);
                        }
                        ran.fetch_add(1);
                    });
            }
            allQueued.store(true);
        });
    // Every update looks whether all have run; the last look ends the loop.
    app.actionAtUpdate = 1;
    app.action = [&]
    {
        app.actionAtUpdate =
            allQueued.load() && ran.load() == kDeletions ? -1 : app.actionAtUpdate + 1;
        if (app.actionAtUpdate == -1)
        {
            app.Shutdown();
        }
    };
    app.RunQuietly();
    queuer.join();
    EXPECT_EQ(ran.load(), kDeletions);
    EXPECT_EQ(ranBadly.load(), 0);
}

} // namespace
