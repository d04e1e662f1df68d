// Pacing of the main loop, driven by a hand-moved clock.
// SPDX-License-Identifier: MIT
#include "framework/app/lumo_app_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using Lumo::ManualClock;
using Lumo::WindowMessage;
using Lumo::WindowMessageKind;

// Every test reads elapsed time as NowMs minus a start taken after construction, so only
// differences from this starting reading matter.
constexpr std::int64_t kClockStartMs = 100000;

// An application without a window: updates and presents are written into a
// trace ('U' for an update, 'P' for a presented frame).
class PacedApp : public Lumo::LumoAppBase
{
  public:
    // Delegates so that one new ManualClock, started at kClockStartMs, reaches both the base class
    // and manualClock.
    PacedApp() : PacedApp(new ManualClock(kClockStartMs)) {}

    ManualClock& Time() { return *manualClock; }

    // Loading is over before the loop starts, as it is a moment after start-up.
    void FinishLoading()
    {
        // Both loading helpers clear this flag. FinishLoading then calls MarkLoadingFinished
        // before any AppUpdate, so the first update already finds loading finished. KeepLoading
        // leaves loading unfinished until a later FinishLoading.
        startLoadingThreadAutomatically = false;
        MarkLoadingFinished();
    }
    // Loading goes on until the test says otherwise.
    void KeepLoading() { startLoadingThreadAutomatically = false; }

    void UseCommandLine(std::vector<std::string> arguments)
    {
        SetCommandLine(std::move(arguments));
        // ASSERT_TRUE in a void helper returns only from this helper on failure; gtest still marks
        // the calling test failed, but that test goes on running.
        ASSERT_TRUE(ApplyCommandLine());
    }

    // A window on a display of that refresh rate, paced by the loop's timer.
    void WindowAt(int refreshHz) { SetDisplayTiming(refreshHz, false); }

    // A full-screen display paced by its retrace.
    void PaceByDisplayAt(int refreshHz)
    {
        // Display pacing takes three steps: pacing switched on, the windowed flag cleared, and the
        // timing set with true as its second argument. WindowAt passes false and leaves pacing to
        // the loop's timer.
        SetDisplayPacing(true);
        windowed = false;
        SetDisplayTiming(refreshHz, true);
    }

    void Queue(WindowMessageKind kind)
    {
        WindowMessage message;
        message.kind = kind;
        QueueMessage(message);
    }

    int UpdatesSinceLastPresent() const
    {
        // Counts the characters after the last 'P', or the whole trace when nothing was presented
        // yet; for "UPUU" rfind gives 1, so 4 - 2 = 2 updates.
        const std::size_t lastPresent = trace.rfind('P');
        return static_cast<int>(trace.size() -
                                (lastPresent == std::string::npos ? 0 : lastPresent + 1));
    }

    // Appended to by UpdateWidgets and PresentFrame; tests clear it to measure one stretch of the
    // loop.
    std::string trace;
    // The rect list of every present, in order (empty: the whole frame).
    std::vector<std::vector<Lumo::PixelRect>> presentedRects;
    // Returned from both UpdateWidgets and DrawWidgets. False leaves nothing to draw, so presents
    // then come from the loop's forced present, once a second in
    // IdleWidgetsArePresentedOncePerSecond.
    bool widgetsDirty = true;
    // What the draw pass names as changed; nothing when empty.
    std::vector<Lumo::Rect> rectsToName;
    // Milliseconds that PresentFrame moves the clock on, standing for a present that waits for the
    // display; zero stands for a display that does not wait at all.
    int presentCostMs = 0;
    int dispatched = 0;
    int loadingCompletedCalls = 0;
    // The trace as it was when LoadingCompleted ran, showing how many updates came before it.
    std::string updatesWhenLoadingCompleted;

  protected:
    bool UpdateWidgets() override
    {
        trace += 'U';
        return widgetsDirty;
    }
    bool DrawWidgets() override
    {
        // Rects are named only on a dirty frame. With widgetsDirty false the draw pass names none
        // even when rectsToName is set, which gives the {0, 0, 0, 0} present in the forced-present
        // test.
        if (widgetsDirty && !rectsToName.empty())
        {
            SetFrameDirtyRects(rectsToName);
        }
        return widgetsDirty;
    }
    bool PresentFrame(const std::vector<Lumo::PixelRect>& dirtyRects) override
    {
        presentedRects.push_back(dirtyRects);
        trace += 'P';
        // Moving the clock here makes presenting cost time on the manual clock; the display-paced
        // tests rely on it to make each frame last 16 or 17 ms.
        manualClock->Advance(presentCostMs);
        return true;
    }
    // No window here: the messages the loop sees are the ones put in by Queue.
    void PumpWindowMessages() override {}
    void DispatchToWidgets(const WindowMessage&) override { ++dispatched; }
    void LoadingCompleted() override
    {
        ++loadingCompletedCalls;
        updatesWhenLoadingCompleted = trace;
    }

  private:
    // The base class takes ownership through the unique_ptr, and the helpers keep using the same
    // clock through manualClock.
    explicit PacedApp(ManualClock* clock)
        : LumoAppBase(std::unique_ptr<Lumo::Clock>(clock)), manualClock(clock)
    {
    }

    ManualClock* manualClock;
};

int CountUpdates(const std::string& trace)
{
    return static_cast<int>(std::count(trace.begin(), trace.end(), 'U'));
}

// The largest number of updates between two presented frames.
int LongestUpdateRun(const std::string& trace)
{
    int longest = 0;
    int run = 0;
    for (char event : trace)
    {
        // Any character other than 'U' ends a run; for "UUPUUU" the runs are 2 and 3, so the
        // result is 3.
        run = event == 'U' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST(AppLoopTest, WindowedLoopRunsOneHundredUpdatesPerSecondAndSleepsBetween)
{
    PacedApp app;
    app.FinishLoading();
    const std::int64_t start = app.Time().NowMs();
    while (app.Time().NowMs() - start < 1000)
    {
        app.AppUpdate();
    }
    // At ten milliseconds per update, one second of manual time gives 100 updates, with one either
    // side allowed.
    const int updates = CountUpdates(app.trace);
    EXPECT_GE(updates, 99);
    EXPECT_LE(updates, 101);
    // Nearly all of the second was spent asleep: nothing spins.
    EXPECT_GE(app.Time().TotalSleptMs(), 990);
    // The loop's own statistics count the same updates the trace shows.
    EXPECT_EQ(app.GetStatistics().updateCount, updates);
}

TEST(AppLoopTest, AWindowDrawsNoFasterThanTheDisplayRefreshesAndNeverSpins)
{
    const struct
    {
        int refreshHz;
        int minPresents;
        int maxPresents;
    } cases[] = {{60, 55, 63}, {100, 95, 101}};
    // Presents are held to the refresh rate, about 60 or 100 a second, while updates stay at 100 a
    // second in both cases.
    for (const auto& c : cases)
    {
        PacedApp app;
        app.FinishLoading();
        app.WindowAt(c.refreshHz);
        const std::int64_t start = app.Time().NowMs();
        while (app.Time().NowMs() - start < 1000)
        {
            app.AppUpdate();
        }
        const auto presents = std::count(app.trace.begin(), app.trace.end(), 'P');
        EXPECT_GE(presents, c.minPresents) << c.refreshHz << " Hz";
        EXPECT_LE(presents, c.maxPresents) << c.refreshHz << " Hz";
        // Game time keeps its pace, and the waits are slept, not spun.
        EXPECT_GE(CountUpdates(app.trace), 99) << c.refreshHz << " Hz";
        EXPECT_GE(app.Time().TotalSleptMs(), 990) << c.refreshHz << " Hz";
    }
}

TEST(AppLoopTest, StallIsCaughtUpWithAtMostTwentyUpdatesAndDrawsInBetween)
{
    PacedApp app;
    app.FinishLoading();
    for (int i = 0; i < 50; ++i)
    {
        app.AppUpdate();
    }
    // Clearing the trace after 50 warm-up updates leaves only the catch-up in it.
    app.trace.clear();
    // The next sleep marks the end of the catch-up, so the loop below runs until the sleep count
    // moves.
    const int sleepsBefore = app.Time().SleepCalls();

    app.Time().Advance(1000); // the process was stopped for a second
    while (app.Time().SleepCalls() == sleepsBefore)
    {
        app.AppUpdate();
    }

    // A stopped second is worth 100 updates at ten milliseconds each, yet only 20 run before the
    // loop sleeps again. At most ten of them run in a row, with presents between them, and the
    // rest of the backlog is dropped.
    EXPECT_EQ(CountUpdates(app.trace), 20) << app.trace;
    EXPECT_LE(LongestUpdateRun(app.trace), 10) << app.trace;
    EXPECT_GE(std::count(app.trace.begin(), app.trace.end(), 'P'), 2) << app.trace;
}

TEST(AppLoopTest, DrawIsForcedAfterTenUpdatesOnlyOnceLoadingIsComplete)
{
    PacedApp app;
    app.KeepLoading(); // loading still running
    // A second of backlog, far more than the 20 calls below can work off.
    app.Time().Advance(1000);
    for (int i = 0; i < 20; ++i)
    {
        app.AppUpdate();
    }
    // Without a completed loading phase the catch-up runs unbroken.
    EXPECT_EQ(app.trace.substr(0, 20), std::string(20, 'U')) << app.trace;

    PacedApp loaded;
    loaded.FinishLoading();
    loaded.Time().Advance(1000);
    for (int i = 0; i < 20; ++i)
    {
        loaded.AppUpdate();
    }
    // Once loading is finished, no more than ten updates run between two presents, even with a
    // second of backlog.
    EXPECT_LE(LongestUpdateRun(loaded.trace), 10) << loaded.trace;
}

TEST(AppLoopTest, SpeedZeroStillPumpsAndDeletesButNeitherUpdatesNorDraws)
{
    PacedApp app;
    app.FinishLoading();
    // Speed zero: steps keep coming but report that nothing updated.
    app.SetSpeedMultiplier(0.0);
    int deletions = 0;
    app.DeferDeletion([&deletions] { ++deletions; });
    app.Queue(WindowMessageKind::KeyDown);
    app.Queue(WindowMessageKind::KeyUp);

    const std::int64_t start = app.Time().NowMs();
    for (int i = 0; i < 200; ++i)
    {
        // Starts true so that each Step has to clear it.
        bool updated = true;
        ASSERT_TRUE(app.Step(updated));
        EXPECT_FALSE(updated);
    }

    // Nothing updated or drew, yet both queued messages were dispatched and the deferred deletion
    // ran once; 200 steps over at least 500 ms is at least 2.5 ms a step on average.
    EXPECT_EQ(app.trace, "");
    EXPECT_EQ(app.dispatched, 2);
    EXPECT_EQ(deletions, 1);
    // It waited instead of spinning.
    EXPECT_GE(app.Time().NowMs() - start, 500);

    app.Queue(WindowMessageKind::KeyChar);
    for (int i = 0; i < 4; ++i)
    {
        bool updated = false;
        ASSERT_TRUE(app.Step(updated));
    }
    // A message queued while the speed is zero is still dispatched within four steps.
    EXPECT_EQ(app.dispatched, 3);
}

TEST(AppLoopTest, HalfSpeedRunsFiftyUpdatesPerSecond)
{
    PacedApp app;
    app.FinishLoading();
    // At half speed each update stands for 20 ms, so one second gives 50, give or take one.
    app.SetSpeedMultiplier(0.5);
    const std::int64_t start = app.Time().NowMs();
    while (app.Time().NowMs() - start < 1000)
    {
        app.AppUpdate();
    }
    EXPECT_NEAR(CountUpdates(app.trace), 50, 1);
}

TEST(AppLoopTest, OneMessageIsDispatchedPerStepBeforeAnyUpdate)
{
    PacedApp app;
    app.FinishLoading();
    for (int i = 0; i < 3; ++i)
    {
        app.Queue(WindowMessageKind::MouseMove);
    }
    bool updated = false;
    for (int expected = 1; expected <= 3; ++expected)
    {
        ASSERT_TRUE(app.Step(updated));
        EXPECT_EQ(app.dispatched, expected);
        // Each step dispatches one queued message and runs no update while messages wait.
        EXPECT_EQ(app.trace, "");
    }
}

// A full-screen display paced by its retrace: presenting takes one frame.
void PresentAtSixtyHertz(PacedApp& app)
{
    app.FinishLoading();
    // From here on each present takes presentCostMs, standing for the wait on the retrace.
    app.PaceByDisplayAt(60);
}

TEST(AppLoopTest, DisplayPacingAtSixtyHertzAlternatesOneAndTwoUpdatesPerFrame)
{
    PacedApp app;
    PresentAtSixtyHertz(app);
    int frame = 0;
    app.presentCostMs = 17;
    // The loop stops at 61 presents, so the trace after the first one holds 60 whole frames.
    while (std::count(app.trace.begin(), app.trace.end(), 'P') < 61)
    {
        // 17, 17, 16 ms: sixty frames a second on a millisecond clock.
        app.presentCostMs = (++frame % 3 == 0) ? 16 : 17;
        app.AppUpdate();
    }
    ASSERT_TRUE(app.IsDisplaySyncInEffect());
    // Updates between consecutive frames: one or two, 100 in 60 frames.
    const std::string frames = app.trace.substr(app.trace.find('P') + 1);
    int updates = 0;
    int run = 0;
    for (char event : frames)
    {
        if (event == 'U')
        {
            ++run;
            continue;
        }
        // Only runs ended by a present are checked and counted; updates after the last present are
        // left out.
        EXPECT_TRUE(run == 1 || run == 2) << frames;
        updates += run;
        run = 0;
    }
    // 100 updates over 60 frames is about 1.67 a frame, which runs of one and two must add up to.
    EXPECT_NEAR(updates, 100, 2) << frames;
    // These frame times are honest, so the self-check does not flag the display.
    EXPECT_FALSE(app.IsDisplayTooFast());
}

TEST(AppLoopTest, SelfCheckFallsBackToTimerPacingWhenTheDisplayIsTooFast)
{
    PacedApp app;
    PresentAtSixtyHertz(app);
    app.presentCostMs = 0; // frames that cost nothing: a display that does not wait
    // The 1000-update cap ends the loop if the display is not flagged, and the ASSERT below then
    // fails.
    while (!app.IsDisplayTooFast() && app.GetStatistics().updateCount < 1000)
    {
        app.AppUpdate();
    }
    ASSERT_TRUE(app.IsDisplayTooFast());
    // Three consecutive checks too short, after the first one that set the
    // reference time; a check comes every 100 paced updates, and at 60 Hz
    // each of those brings two thirds of an extra one.
    EXPECT_GE(app.GetStatistics().updateCount, 300);
    EXPECT_LE(app.GetStatistics().updateCount, 700);
    // Once the display is flagged, display sync is off.
    EXPECT_FALSE(app.IsDisplaySyncInEffect());

    // From now on the timer paces: a second of updates takes a second.
    const int before = app.GetStatistics().updateCount;
    // 100 updates, give or take two, in one manual second: the 10 ms timer pace again.
    const std::int64_t start = app.Time().NowMs();
    while (app.Time().NowMs() - start < 1000)
    {
        app.AppUpdate();
    }
    EXPECT_NEAR(app.GetStatistics().updateCount - before, 100, 2);
}

TEST(AppLoopTest, SelfCheckLeavesAnHonestDisplayAlone)
{
    PacedApp app;
    PresentAtSixtyHertz(app);
    int frame = 0;
    while (app.GetStatistics().updateCount < 600)
    {
        // Frames of 17, 17 and 16 ms hold the display at 60 Hz for all 600 updates.
        app.presentCostMs = (++frame % 3 == 0) ? 16 : 17;
        app.AppUpdate();
    }
    EXPECT_FALSE(app.IsDisplayTooFast());
}

TEST(AppLoopTest, IdleWidgetsArePresentedOncePerSecond)
{
    PacedApp app;
    app.FinishLoading();
    // Nothing is dirty, so over five manual seconds only the once-a-second forced present draws:
    // five or six presents.
    app.widgetsDirty = false;
    const std::int64_t start = app.Time().NowMs();
    while (app.Time().NowMs() - start < 5000)
    {
        app.AppUpdate();
    }
    const auto presents = std::count(app.trace.begin(), app.trace.end(), 'P');
    EXPECT_GE(presents, 5);
    EXPECT_LE(presents, 6);
}

TEST(AppLoopTest, LoadingCompletedComesOnceWithTheFirstUpdateAfterLoading)
{
    PacedApp app;
    app.KeepLoading();
    // A 50 ms backlog, so the three updates below are due while loading still runs.
    app.Time().Advance(50);
    for (int i = 0; i < 3; ++i)
    {
        app.AppUpdate();
    }
    // No LoadingCompleted while loading runs, whatever the number of updates.
    EXPECT_EQ(app.loadingCompletedCalls, 0);
    app.FinishLoading();
    for (int i = 0; i < 3; ++i)
    {
        app.AppUpdate();
    }
    // The call came exactly once across the three updates after loading finished.
    EXPECT_EQ(app.loadingCompletedCalls, 1);
    EXPECT_TRUE(app.IsLoadingCompleted());
    EXPECT_EQ(app.updatesWhenLoadingCompleted, "UUU"); // before the fourth update counted
}

TEST(AppLoopTest, ShutdownFromAnotherThreadEndsTheLoopAtTheNextStep)
{
    PacedApp app;
    app.FinishLoading();
    app.AppUpdate();
    app.RequestShutdown();
    // The request is only noted. Shutdown begins at the next AppUpdate, and after that Step
    // returns false to end the loop.
    EXPECT_FALSE(app.IsShuttingDown());
    app.AppUpdate();
    EXPECT_TRUE(app.IsShuttingDown());
    bool updated = false;
    EXPECT_FALSE(app.Step(updated));
}

// The loading time and the loop's statistics are for whoever measures the
// game: a player's quit prints neither.
TEST(AppLoopTest, RunEndsAndWritesStatisticsOnlyForDiagnostics)
{
    for (const bool diagnostics : {false, true})
    {
        SCOPED_TRACE(diagnostics ? "-diagnostics" : "no option");
        PacedApp app;
        app.UseCommandLine(diagnostics ? std::vector<std::string>{"-diagnostics"}
                                       : std::vector<std::string>{});
        // Deferred work runs from inside the loop, so asking for shutdown there is what makes Run
        // return.
        app.DeferDeletion([&app] { app.RequestShutdown(); });
        // Captured stderr shows whether the statistics were written.
        testing::internal::CaptureStderr();
        app.Run();
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(app.IsRunning());
        // Both lines appear exactly when -diagnostics was given.
        EXPECT_EQ(diagnostics, output.find("Update Count  = ") != std::string::npos) << output;
        EXPECT_EQ(diagnostics, output.find("Resource Loading Time: ") != std::string::npos)
            << output;
    }
}

TEST(AppLoopTest, StatisticsLeaveOutTheFrameRateWhenNothingWasTimed)
{
    Lumo::LoopStatistics statistics;
    statistics.updateCount = 3;
    // With runMs zero there is no time to divide by, so no Avg FPS line is written.
    const std::string quick = Lumo::FormatLoopStatistics(statistics);
    EXPECT_EQ(quick, "Seconds       = 0\nSleep Count   = 0\nUpdate Count  = 3\n"
                     "Draw Count    = 0\nDraw Time     = 0\nScreen Blt    = 0\n");

    statistics.runMs = 1500;
    statistics.drawCount = 30;
    statistics.drawTimeMs = 10;
    statistics.presentTimeMs = 5;
    const std::string timed = Lumo::FormatLoopStatistics(statistics);
    EXPECT_NE(timed.find("Seconds       = 1.5\n"), std::string::npos);
    // 30 draws over 10 + 5 ms of drawing and presenting give 30 / 0.015 s = 2000; runMs sets the
    // Seconds line, not the rate.
    EXPECT_NE(timed.find("Avg FPS       = 2000\n"), std::string::npos);
}

} // namespace

namespace
{

// One row: the rects the draw pass names, whether an Exposed message comes first, and the rects
// the present should get. An empty list there means the whole frame, and a single {0, 0, 0, 0}
// means nothing to show.
struct DirtyRectCase
{
    const char* name;
    std::vector<Lumo::Rect> named;
    bool exposedFirst;
    std::vector<Lumo::PixelRect> presented;
};

bool SameRects(const std::vector<Lumo::PixelRect>& a, const std::vector<Lumo::PixelRect>& b)
{
    // The four-iterator std::equal also requires both lists to have the same length.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Lumo::PixelRect& l, const Lumo::PixelRect& r) {
                          return l.x == r.x && l.y == r.y && l.width == r.width &&
                                 l.height == r.height;
                      });
}

TEST(AppLoopTest, PresentShowsTheRectsTheDrawPassNamedForThatFrameOnly)
{
    // The clipping rows imply a 1024 x 768 screen: {1020, 760, 100, 100} keeps 4 x 8 pixels, {-5,
    // -5, 10, 10} keeps its 5 x 5 on-screen part, and {2000, 0, 5, 5} is dropped. In the far-away
    // row x + width would pass the int range, and the result is still nothing to show.
    const DirtyRectCase cases[] = {
        {"nothing named: whole frame", {}, false, {}},
        {"named rects, clipped to the screen",
         {{10, 10, 20, 20}, {-5, -5, 10, 10}, {2000, 0, 5, 5}, {1020, 760, 100, 100}},
         false,
         {{10, 10, 20, 20}, {0, 0, 5, 5}, {1020, 760, 4, 8}}},
        {"only rects off the screen: nothing to show", {{-50, 0, 10, 10}}, false, {{0, 0, 0, 0}}},
        {"an exposed window needs the whole frame", {{10, 10, 20, 20}}, true, {}},
        {"far-away rects do not overflow",
         {{2147483000, 5, 2000, 5}, {-2147483647, 0, 2147483647, 10}},
         false,
         {{0, 0, 0, 0}}},
    };
    for (const DirtyRectCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        PacedApp app;
        app.FinishLoading();
        app.rectsToName = row.named;
        if (row.exposedFirst)
        {
            // An Exposed message, handled by one Step, makes the next present cover the whole
            // frame whatever was named.
            app.Queue(WindowMessageKind::Exposed);
            bool updated = false;
            ASSERT_TRUE(app.Step(updated));
        }
        ASSERT_TRUE(app.Redraw());
        // Each Redraw here presents exactly once.
        ASSERT_EQ(app.presentedRects.size(), 1u);
        EXPECT_TRUE(SameRects(app.presentedRects[0], row.presented));

        // The list was for that frame: a frame that names nothing is whole.
        app.rectsToName.clear();
        app.Time().Advance(10);
        ASSERT_TRUE(app.Redraw());
        ASSERT_EQ(app.presentedRects.size(), 2u);
        EXPECT_TRUE(app.presentedRects[1].empty());
    }
}

TEST(AppLoopTest, ForcedPresentOfAnIdleScreenShowsNothingNewUnlessTheWindowWasSpoiled)
{
    PacedApp app;
    app.FinishLoading();
    app.rectsToName = {{1, 1, 2, 2}};
    ASSERT_TRUE(app.Redraw());
    // After one dirty frame the widgets go idle, and a second of manual time brings the forced
    // present, which shows nothing new.
    app.widgetsDirty = false;
    app.Time().Advance(1000);
    ASSERT_TRUE(app.Redraw());
    ASSERT_EQ(app.presentedRects.size(), 2u);
    EXPECT_TRUE(SameRects(app.presentedRects[1], {{0, 0, 0, 0}}));

    // Once the window is exposed, the forced present covers the whole frame again.
    app.Queue(WindowMessageKind::Exposed);
    bool updated = false;
    ASSERT_TRUE(app.Step(updated));
    ASSERT_TRUE(app.Redraw());
    ASSERT_EQ(app.presentedRects.size(), 3u);
    EXPECT_TRUE(app.presentedRects[2].empty());
}

} // namespace
