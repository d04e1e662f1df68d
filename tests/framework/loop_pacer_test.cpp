// The main loop's pacing rules, case by case, without a clock or a loop.
// SPDX-License-Identifier: MIT
#include "framework/app/loop_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Lumo::LoopPacer;
using Decision = LoopPacer::Decision;

// A pacer owing pendingMs, with or without a frame waiting to be drawn.
LoopPacer Owing(double pendingMs, bool drawPending = true, double speed = 1.0, int refreshHz = 100)
{
    LoopPacer pacer;
    pacer.SetSpeedMultiplier(speed);
    pacer.SetRefreshRate(refreshHz);
    // Skip(0) sets the reference time, so the Measure below makes exactly pendingMs owed, as the
    // first test shows for Skip followed by Measure. The cast drops any fraction, so only whole
    // milliseconds can be owed; every caller passes whole values.
    pacer.Skip(0);
    pacer.Measure(static_cast<std::int64_t>(pendingMs));
    if (!drawPending)
    {
        // FrameShown clears the waiting draw, which is what the drawPending = false cases rely on.
        pacer.FrameShown();
    }
    return pacer;
}

TEST(LoopPacerTest, OwedTimeGrowsWithRealTimeUpToTwoHundredMilliseconds)
{
    const struct
    {
        std::vector<std::int64_t> measuredAt;
        double pending;
    } cases[] = {
        {{0, 7}, 7.0},      {{0, 7, 7, 12}, 12.0},  {{0, 199}, 199.0},
        {{0, 1000}, 200.0}, {{0, 150, 300}, 200.0},
    };
    for (const auto& c : cases)
    {
        LoopPacer pacer;
        // Skip at the first time sets where owing starts. Measuring that same time again adds
        // nothing, and so does a repeated time such as the second 7 in {0, 7, 7, 12}.
        pacer.Skip(c.measuredAt.front());
        for (std::int64_t now : c.measuredAt)
        {
            pacer.Measure(now);
        }
        // Owed time is capped at 200 ms. With {0, 150, 300}, 300 ms pass but 200 is owed, and 1000
        // ms at once gives the same 200.
        EXPECT_DOUBLE_EQ(pacer.GetPendingMs(), c.pending) << testing::PrintToString(c.measuredAt);
    }
    // Time that passes while updates are stopped is not owed.
    LoopPacer stopped;
    stopped.Skip(0);
    // The second Skip moves the reference to 500, so the 500 ms before it are dropped and
    // Measure(503) owes only 3.
    stopped.Skip(500);
    stopped.Measure(503);
    EXPECT_DOUBLE_EQ(stopped.GetPendingMs(), 3.0);
}

TEST(LoopPacerTest, DecidesBetweenAnUpdateAndADraw)
{
    const struct
    {
        const char* what;
        double pendingMs;
        bool drawPending;
        double speed;
        bool displayPaces;
        Decision expected;
    } cases[] = {
        {"timer: less than a period owed", 9.0, true, 1.0, false, Decision::Draw},
        {"timer: a period owed", 10.0, true, 1.0, false, Decision::Update},
        {"half speed: a period is not enough", 19.0, true, 0.5, false, Decision::Draw},
        {"half speed: two periods", 20.0, true, 0.5, false, Decision::Update},
        {"double speed: half a period", 5.0, true, 2.0, false, Decision::Update},
        {"display: nothing waits to be drawn", 0.0, false, 1.0, true, Decision::Update},
        {"display: below three quarters of a frame", 6.0, true, 1.0, true, Decision::Draw},
        {"display: three quarters of a frame, in whole ms", 7.0, true, 1.0, true, Decision::Update},
    };
    // At the helper's 100 Hz with the timer pacing, a period is 10 ms of game time. Speed scales
    // it: half speed needs 20 ms owed for an update, and double speed needs 5.
    for (const auto& c : cases)
    {
        // The display cases use the 10 ms frame of 100 Hz. Three quarters of it is 7.5 ms, yet 7
        // ms owed already updates while 6 ms draws. A display-paced loop with nothing waiting
        // updates even with 0 owed.
        LoopPacer pacer = Owing(c.pendingMs, c.drawPending, c.speed);
        EXPECT_EQ(pacer.Decide(c.displayPaces, true), c.expected) << c.what;
        if (c.expected == Decision::Update)
        {
            // Every Update decision leaves a draw waiting, even in the case that started with
            // none.
            EXPECT_TRUE(pacer.IsDrawPending()) << c.what;
        }
    }
}

TEST(LoopPacerTest, CatchUpDrawsAfterTenUpdatesOnlyOnceLoadingIsComplete)
{
    const struct
    {
        bool loadingCompleted;
        double speed;
        int updatesBeforeDraw; // -1: none in the first 30
    } cases[] = {
        {true, 1.0, 9},
        {true, 2.0, 19},
        {true, 0.5, 4},
        {false, 1.0, -1},
    };
    for (const auto& c : cases)
    {
        // 200 ms is owed, enough for 20 updates at speed 1. Decide itself does not appear to pay
        // it off, since the loading case gets 30 updates in a row.
        LoopPacer pacer = Owing(200.0, true, c.speed);
        int updates = 0;
        // The cap of 30 ends the loop in the case where loading is not complete and no catch-up
        // draw is ever forced. The expected counts grow with speed: 9 at 1.0, 19 at 2.0 and 4 at
        // 0.5.
        while (updates < 30 && pacer.Decide(false, c.loadingCompleted) == Decision::Update)
        {
            ++updates;
        }
        EXPECT_EQ(updates, c.updatesBeforeDraw < 0 ? 30 : c.updatesBeforeDraw)
            << "speed " << c.speed << (c.loadingCompleted ? "" : ", loading");
        // A drawing step starts the count again.
        (void)pacer.BeginDrawStep();
    }
}

TEST(LoopPacerTest, AWindowShowsAtMostOneFramePerDisplayRefresh)
{
    const struct
    {
        const char* what;
        int refreshHz;
        std::int64_t sinceLastPresentMs;
        bool displayPaces;
        bool overdue; // ten updates came without a draw
        bool drawPending;
        std::int64_t waitMs;
    } cases[] = {
        {"60 Hz, 10 ms after the last frame", 60, 10, false, false, true, 6},
        {"60 Hz, a refresh after", 60, 16, false, false, true, 0},
        {"100 Hz, 4 ms after", 100, 4, false, false, true, 6},
        {"the retrace paces", 60, 2, true, false, true, 0},
        {"a catch-up frame", 60, 2, false, true, true, 0},
        {"nothing to draw", 60, 2, false, false, false, 0},
    };
    for (const auto& c : cases)
    {
        LoopPacer pacer = Owing(0.0, c.drawPending, 1.0, c.refreshHz);
        if (c.overdue)
        {
            // Ten Decide calls with loading complete stand for ten updates without a draw, which
            // is when a catch-up frame may skip the refresh wait.
            for (int i = 0; i < 10; ++i)
            {
                (void)pacer.Decide(false, true);
            }
        }
        // Only the difference from the last present counts. At 60 Hz a refresh is about 16 ms, so
        // 10 ms after waits 6 and 16 ms after waits 0. At 100 Hz, 4 ms after waits 6 of the 10.
        constexpr std::int64_t kLastPresentMs = 5000;
        EXPECT_EQ(pacer.FrameWaitMs(kLastPresentMs + c.sinceLastPresentMs, kLastPresentMs,
                                    c.displayPaces),
                  c.waitMs)
            << c.what;
    }
}

TEST(LoopPacerTest, DisplayFramesCarryTheirFractionOfAnUpdate)
{
    // A second of frames brings a second of updates (100), in frames of one
    // update and at most one extra.
    const int rates[] = {100, 85, 75, 60, 50};
    for (const int refreshHz : rates)
    {
        // Each frame brings one update plus the extra it is owed. At 60 Hz a frame carries 100/60,
        // about 1.67 updates, so roughly two frames in three get one extra. Summed over refreshHz
        // frames, a second's worth, that comes within one of 100.
        LoopPacer pacer = Owing(0.0, true, 1.0, refreshHz);
        int updates = 0;
        for (int frame = 0; frame < refreshHz; ++frame)
        {
            const int extra = pacer.TakeExtraUpdates(true);
            EXPECT_LE(extra, 1) << refreshHz << " Hz";
            updates += 1 + extra;
        }
        EXPECT_NEAR(updates, 100, 1) << refreshHz << " Hz";
        // With the display not pacing there are no extra updates.
        EXPECT_EQ(pacer.TakeExtraUpdates(false), 0);
    }
}

TEST(LoopPacerTest, FramesArePaidOutOfOwedTimeAndTheRestIsSlept)
{
    const struct
    {
        const char* what;
        double pendingMs;
        bool displayPaces;
        int refreshHz;
        double pendingAfterFrame;
        std::int64_t sleepBeforeFrame;
    } cases[] = {
        {"timer, three owed", 3.0, false, 100, -7.0, 7},
        {"timer, a period owed", 10.0, false, 100, 0.0, 0},
        {"timer, nearly a period owed", 9.0, false, 100, -1.0, 1},
        {"display at 100 Hz, slack paid too", 12.0, true, 100, 1.8, 0},
        {"display never owes less than nothing", 5.0, true, 100, 0.0, 5},
    };
    for (const auto& c : cases)
    {
        // No draw is waiting, so SleepMs sees only the owed time. With the timer, 3 ms owed sleeps
        // the missing 7 of a 10 ms period, and the frame then pays the full period, leaving -7.
        LoopPacer pacer = Owing(c.pendingMs, false, 1.0, c.refreshHz);
        EXPECT_EQ(pacer.SleepMs(c.displayPaces), c.sleepBeforeFrame) << c.what;
        pacer.FinishFrame(c.displayPaces);
        // A display frame at 100 Hz pays 10.2 ms here, so 12 owed leaves 1.8. The owed time is
        // clamped at 0 instead of going negative, so 5 owed ends at 0.
        EXPECT_NEAR(pacer.GetPendingMs(), c.pendingAfterFrame, 1e-9) << c.what;
    }
}

TEST(LoopPacerTest, SelfCheckFindsADisplayThatDoesNotWait)
{
    const struct
    {
        const char* what;
        std::vector<std::int64_t> msPerGameSecond;
        double speed;
        bool demo;
        bool tooFast;
    } cases[] = {
        {"honest display", {1000, 1000, 1000, 1000, 1000}, 1.0, false, false},
        {"four short seconds: the first only sets the reference",
         {700, 700, 700, 700},
         1.0,
         false,
         true},
        {"three short seconds are not enough", {700, 700, 700}, 1.0, false, false},
        {"a long second breaks the run", {700, 700, 900, 700, 700}, 1.0, false, false},
        {"exactly 800 ms is short", {800, 800, 800, 800}, 1.0, false, true},
        {"other speeds are not checked", {100, 100, 100, 100, 100}, 2.0, false, false},
        {"demos are not checked", {100, 100, 100, 100, 100}, 1.0, true, false},
    };
    for (const auto& c : cases)
    {
        LoopPacer pacer;
        pacer.SetSpeedMultiplier(c.speed);
        pacer.SetDemoPlayback(c.demo);
        // Each group of 100 CheckUpdate calls is one game second at 100 updates per second. The
        // clock moves by secondMs only on the group's first call.
        std::int64_t now = 5000;
        bool found = false;
        for (std::int64_t secondMs : c.msPerGameSecond)
        {
            for (int update = 0; update < 100; ++update)
            {
                now += update == 0 ? secondMs : 0;
                // found keeps only the last call's answer, which must agree with IsDisplayTooFast.
                // A flag needs a run of short seconds of 800 ms or less, counted after the first.
                // A longer second breaks the run. Speeds other than 1.0 and demo playback are
                // never flagged.
                found = pacer.CheckUpdate(now);
            }
        }
        EXPECT_EQ(found, c.tooFast) << c.what;
        EXPECT_EQ(pacer.IsDisplayTooFast(), c.tooFast) << c.what;
    }
}

} // namespace
