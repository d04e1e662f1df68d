// The main loop of the application base: steps, pacing, updates and redraws.
// SPDX-License-Identifier: MIT
#include "framework/app/internal/dd_interface.h"
#include "framework/app/lumo_app_base.h"
#include "framework/images/image_access.h"
#include "framework/platform/platform_services.h"
#include "framework/platform/termination_signals.h"
#include "framework/sound/music_interface.h"

#include "common/game_lock.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace Lumo
{

namespace
{

// Redraw presents at least this often even when nothing was drawn. For example, with the last
// present at 5000 ms and a draw ending at 6000 ms, the present is forced.
constexpr std::int64_t kForcedPresentMs = 1000;

} // namespace

// Display sync counts only while every condition holds: display pacing on, full screen, the last
// redraw actually presented, the pacer not finding the display too fast, no demo playback, and a
// present that waits for the retrace. If any one fails, Pace measures time with the clock on each
// pass.
bool LumoAppBase::IsDisplaySyncInEffect() const
{
    return displayPacingOn && !windowed && !lastRedrawSkipped && !pacer.IsDisplayTooFast() &&
           !pacer.IsDemoPlayback() && presentWaitsForRetrace;
}

// Returns at once when shutdown is already under way. Otherwise it starts the helper threads,
// shows the window and calls AppUpdate repeatedly until Shutdown sets shuttingDown. Afterwards it
// runs LoopEnded, the last deletions and frame saves, drops any work still posted without running
// it, joins the threads, reports statistics and writes the settings.
void LumoAppBase::Run()
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (shuttingDown)
    {
        return;
    }
    // The loop's thread is the window thread: the one that may reach SDL,
    // run posted work and drive the widget tree.
    CommonLibrary::SetMainThread();
    StartThreads();
    if (display != nullptr)
    {
        display->GetWindow().Show();
    }
    runStartTime = clock->NowMs();
    // The pacer's timing starts from the run's start time; Pace resets it the same way after each
    // paused sleep.
    pacer.Skip(runStartTime);
    running = true;

    while (!shuttingDown)
    {
        // Shutdown sets exitLoop together with shuttingDown, and Step refuses to run while it is
        // set, so it is cleared before each round.
        exitLoop = false;
        AppUpdate();
    }
    {
        CommonLibrary::GameLockGuard lock;
        LoopEnded();
    }

    ProcessDeferredDeletions();
    (void)SaveCapturedFrames();
    running = false;
    // Cleared, not run: work posted after the loop has ended is dropped.
    mainThreadQueue.Clear();
    unlockedQueue.Clear();
    // Joins the loading thread first, so quitting during loading waits for it to finish.
    StopThreads();

    statistics.runMs = clock->NowMs() - runStartTime;
    if (commandLine.diagnostics)
    {
        std::fputs(FormatLoopStatistics(statistics).c_str(), stderr);
    }
    Confirm3DAcceleration();
    WriteSettings();
}

// Step is called until it reports an update or returns false. Step returns false only when
// exitLoop is set, since it always lets Pace sleep. So one call covers message pumping, draws and
// sleeps, up to and including one update.
void LumoAppBase::AppUpdate()
{
    bool updated = false;
    while (Step(updated) && !updated)
    {
    }
}

// Takes at most one message per call and leaves the queue untouched when it is empty or during
// shutdown.
bool LumoAppBase::DispatchQueuedMessage()
{
    if (messageQueue.empty() || shuttingDown)
    {
        return false;
    }
    // Copied before pop_front, because popping destroys the front element.
    const WindowMessage message = messageQueue.front();
    messageQueue.pop_front();
    CommonLibrary::GameLockGuard lock;
    DispatchMessage(message);
    return true;
}

// Bypasses the queue and dispatches under the game lock at once; it is ignored during shutdown.
void LumoAppBase::DispatchMessageNow(const WindowMessage& message)
{
    if (shuttingDown)
    {
        return;
    }
    CommonLibrary::GameLockGuard lock;
    DispatchMessage(message);
}

// Each step first flushes deferred settings, saves a pending screenshot and captured frames, and
// runs posted work. In the PumpMessages state it pumps the window and dispatches one queued
// message per step, moving to Decide only once the queue is empty. The Decide and AfterUpdate
// states go to Pace. updated tells the caller whether Pace ran UpdateOnce, found by comparing
// updateCount before and after.
bool LumoAppBase::Step(bool& updated)
{
    ZADI_REQUIRE_MAIN_THREAD();
    updated = false;
    if (exitLoop)
    {
        return false;
    }
    // After a draw or a sleep, the next step returns to pumping messages. AfterUpdate is not reset
    // here, so the step after an update goes straight to Pace to finish the frame.
    if (stepState == StepState::AfterDrawOrSleep)
    {
        stepState = StepState::PumpMessages;
    }
    if (settingsFlushRequested.load(std::memory_order_relaxed))
    {
        (void)FlushSettings();
    }
    if (IsScreenshotPending())
    {
        (void)SavePendingScreenshot();
    }
    if (!capturedFrames.empty())
    {
        (void)SaveCapturedFrames();
    }
    RunPostedWork();
    if (stepState == StepState::PumpMessages)
    {
        PumpWindowMessages();
        (void)DispatchQueuedMessage();
        if (messageQueue.empty())
        {
            stepState = StepState::Decide;
        }
        return true;
    }
    const int updatesBefore = statistics.updateCount;
    const bool goOn = Pace(true);
    updated = statistics.updateCount != updatesBefore;
    return goOn;
}

// Handles pending termination, close and shutdown requests, then either sleeps while paused or
// advances the Decide and AfterUpdate states and draws or sleeps. It returns false only when
// sleepAllowed is false and a sleep would be needed; Step always passes true.
bool LumoAppBase::Pace(bool sleepAllowed)
{
    const std::int64_t paceStart = clock->NowMs();
    std::int64_t sleptMs = 0;

    if (TakeTerminationRequest())
    {
        CommonLibrary::GameLockGuard lock;
        TerminationRequest();
    }
    // exchange clears the flag even during shutdown, so each close request is handled at most
    // once.
    if (closeRequested.exchange(false) && !shuttingDown)
    {
        CommonLibrary::GameLockGuard lock;
        CloseRequest();
    }
    if (shutdownRequested.exchange(false))
    {
        Shutdown();
    }
    // Once shutting down, exitLoop is set, so the next Step returns false and ends AppUpdate.
    if (shuttingDown)
    {
        return true;
    }
    if (updatesPaused || pacer.GetSpeedMultiplier() <= 0.0)
    {
        // Nothing to pace, but messages still need pumping: sleep one period
        // and go back to the pump instead of spinning here.
        ProcessDeferredDeletions();
        stepState = StepState::AfterDrawOrSleep;
        if (!sleepAllowed)
        {
            return false;
        }
        clock->SleepMs(LoopPacer::kUpdatePeriodMs);
        ++statistics.sleepCount;
        // The pacer restarts from after the sleep, as at Run's start.
        pacer.Skip(clock->NowMs());
        return true;
    }

    const bool displayPaces = IsDisplaySyncInEffect();
    // With display sync, the pacer is fed only by the Measure after each present in Redraw.
    if (!displayPaces)
    {
        pacer.Measure(clock->NowMs());
    }

    // A pass entered in any state other than Decide or AfterUpdate goes straight to the draw
    // branch.
    bool drawStep = stepState != StepState::Decide && stepState != StepState::AfterUpdate;
    if (stepState == StepState::Decide)
    {
        if (pacer.Decide(displayPaces, loadingCompleted) == LoopPacer::Decision::Draw)
        {
            drawStep = true;
        }
        else
        {
            (void)pacer.CheckUpdate(clock->NowMs());
            // UpdateOnce always returns true, so an update always leads to AfterUpdate. AppUpdate
            // then returns, and the next Step finishes the frame.
            if (UpdateOnce())
            {
                stepState = StepState::AfterUpdate;
            }
        }
    }
    else if (stepState == StepState::AfterUpdate)
    {
        stepState = StepState::AfterDrawOrSleep;
        ProcessDeferredDeletions();
        // These are catch-up updates the pacer reports as owed; each one is followed by a deletion
        // pass, like the first.
        for (int extra = pacer.TakeExtraUpdates(displayPaces); extra > 0; --extra)
        {
            (void)UpdateOnce();
            ProcessDeferredDeletions();
        }
        if (displayPacingOn && !minimized)
        {
            CommonLibrary::GameLockGuard lock;
            UpdateWidgetsFraction(static_cast<float>(pacer.UpdatesPerFrame(displayPaces)));
        }
        ProcessDeferredDeletions();
        // This pass does not draw; the state is already AfterDrawOrSleep, so the next step pumps
        // messages before deciding again.
        pacer.FinishFrame(displayPaces);
    }

    if (drawStep)
    {
        stepState = StepState::AfterDrawOrSleep;
        // Frames faster than the display refreshes are never seen: drawing
        // them was a third of what a stage cost.
        const std::int64_t frameWaitMs =
            pacer.FrameWaitMs(clock->NowMs(), lastPresentTime, displayPaces);
        // Draws only when no frame wait is left and the pacer allows a draw step. Otherwise it
        // sleeps the smaller of the frame wait and the pacer's sleep, e.g. 7 ms and 4 ms give 4
        // ms. With no frame wait it sleeps the pacer's sleep alone.
        if (frameWaitMs == 0 && pacer.BeginDrawStep())
        {
            Redraw();
        }
        else if (const std::int64_t sleepMs =
                     frameWaitMs > 0 ? std::min(frameWaitMs, pacer.SleepMs(displayPaces))
                                     : pacer.SleepMs(displayPaces);
                 sleepMs > 0)
        {
            // The state is already AfterDrawOrSleep, so a caller that may not sleep returns here
            // and the draw is decided again after the next pump.
            if (!sleepAllowed)
            {
                return false;
            }
            clock->SleepMs(sleepMs);
            sleptMs = sleepMs;
            ++statistics.sleepCount;
        }
    }

    if (yieldToLoading)
    {
        // busyMs includes any sleep this pass took. For example, a 30 ms pass that slept 10 ms
        // gives 2*30-10 = 50 ms of yield to the loading thread, never more than 250 ms.
        const std::int64_t busyMs = clock->NowMs() - paceStart;
        const std::int64_t yieldMs = std::min<std::int64_t>(250, 2 * busyMs - sleptMs);
        if (yieldMs > 0)
        {
            clock->SleepMs(yieldMs);
        }
    }
    ProcessDeferredDeletions();
    return true;
}

// The first update after the loading thread marks itself finished runs LoadingCompleted exactly
// once, restores normal priority and stops yielding. Widgets are updated only when not minimized,
// but music and image purging run in every case. It always returns true.
bool LumoAppBase::UpdateOnce()
{
    ZADI_REQUIRE_MAIN_THREAD();
    // loadingFinished is set by the loading thread; loadingCompleted is the main thread's own
    // latch.
    if (loadingFinished.load() && !loadingCompleted)
    {
        SetCurrentThreadPriority(ThreadPriority::Normal);
        loadingCompleted = true;
        yieldToLoading = false;
        // The clock already runs: whatever joins the game here joins it
        // under the lock.
        CommonLibrary::GameLockGuard lock;
        LoadingCompleted();
    }
    ++statistics.updateCount;
    if (!minimized)
    {
        CommonLibrary::GameLockGuard lock;
        if (UpdateWidgets())
        {
            ++changedUpdateCount;
        }
    }
    if (musicInterface != nullptr)
    {
        musicInterface->Update();
    }
    if (sharedImages != nullptr)
    {
        sharedImages->PurgeUnused();
    }
    return true;
}

// Runs the screen-saver watch at most once a second, draws under the game lock, then decides
// whether to present. It returns true only when a frame was presented.
bool LumoAppBase::Redraw()
{
    ZADI_REQUIRE_MAIN_THREAD();
    const std::int64_t start = clock->NowMs();
    if (start - lastScreenSaverWatch > 1000)
    {
        lastScreenSaverWatch = start;
        RunScreenSaverWatch();
    }

    bool drawn = false;
    {
        CommonLibrary::GameLockGuard lock;
        if (display != nullptr && !display->FollowWindowFrame())
        {
            // The window replaced its frame memory: nothing drawn before is left.
            MarkAllWidgetsDirty();
            NotifyDisplayMade();
            fullRedrawRequested = true;
        }
        // Expiring first lets a note that just ran out force a full redraw in this same pass; the
        // note is drawn after the widgets so it lies on top.
        ExpireNote(start);
        drawn = DrawWidgets();
        drawn = DrawNote(drawn) || drawn;
    }
    const std::int64_t drawEnd = clock->NowMs();
    // A present is skipped when nothing was drawn and none is forced, or while loading throttles
    // presents through nextPresentAllowed.
    const bool forced = fullRedrawRequested || drawEnd - lastPresentTime >= kForcedPresentMs;
    if ((!drawn && !forced) || drawEnd < nextPresentAllowed)
    {
        if (drawn)
        {
            // What was drawn now is shown by the next present, whole.
            fullRedrawRequested = true;
        }
        frameDirtyRects.clear();
        pacer.FrameShown();
        // A skipped redraw turns display sync off for the next pacing decision.
        lastRedrawSkipped = true;
        return false;
    }

    ++statistics.drawCount;
    lastRedrawSkipped = false;
    statistics.drawTimeMs += drawEnd - start;

    if (windowed && settings.waitForVSync && pacer.GetRefreshRate() > 0)
    {
        // Integer period, e.g. 60 Hz gives 16 ms. A draw ending 10 ms after the last present
        // sleeps until 16 ms after it.
        const std::int64_t framePeriodMs = 1000 / pacer.GetRefreshRate();
        if (drawEnd - lastPresentTime < framePeriodMs)
        {
            clock->SleepUntilMs(lastPresentTime + framePeriodMs);
        }
    }
    const std::int64_t presentStart = clock->NowMs();
    lastPresentTime = presentStart;
    // A window whose copy was spoiled needs every pixel again. A present
    // forced without a draw has nothing new to show: the window already
    // holds this very frame, and the window system reports any loss of it.
    if (fullRedrawRequested)
    {
        // An empty list means the whole frame.
        frameDirtyRects.clear();
    }
    else if (!drawn)
    {
        // A single empty rect means that nothing changed.
        frameDirtyRects.assign(1, PixelRect{0, 0, 0, 0});
    }
    fullRedrawRequested = false;
    (void)PresentFrame(frameDirtyRects);
    frameDirtyRects.clear();
    const std::int64_t presentEnd = clock->NowMs();
    statistics.presentTimeMs += presentEnd - presentStart;

    if (loadingStarted && !loadingFinished.load())
    {
        const std::int64_t redrawMs = presentEnd - start;
        // While the loading thread runs, presents are spaced out. For example, a previous allowed
        // time of 1000 and a 10 ms redraw give 1000+15+35 = 1050, or presentEnd if that is later.
        // After loading, the next present is allowed at once.
        nextPresentAllowed =
            std::max(presentEnd, nextPresentAllowed + std::max<std::int64_t>(redrawMs, 15) + 35);
    }
    else
    {
        nextPresentAllowed = presentEnd;
    }
    pacer.Measure(clock->NowMs());
    pacer.FrameShown();
    return true;
}

// Returns false with no display or when Present fails, printing the display's last error.
bool LumoAppBase::PresentFrame(const std::vector<PixelRect>& dirtyRects)
{
    if (display == nullptr)
    {
        return false;
    }
    if (!display->Present(dirtyRects))
    {
        std::fprintf(stderr, "%s\n", display->GetLastError().c_str());
        return false;
    }
    return true;
}

void LumoAppBase::RunScreenSaverWatch()
{
    // The desktop's screen saver never stops this program's drawing here:
    // while the game does not allow it, it is kept off instead.
    if (instanceLock.TakeNotify() && display != nullptr)
    {
        display->GetWindow().Raise();
    }
}

// Each rect is cut to the screen's bounds and dropped if nothing remains. Empty input leaves the
// list empty, which means the whole frame.
void LumoAppBase::SetFrameDirtyRects(const std::vector<Rect>& rects)
{
    frameDirtyRects.clear();
    for (const Rect& rect : rects)
    {
        const Rect onScreen = rect.Intersection(Rect(0, 0, width, height));
        if (!onScreen.IsEmpty())
        {
            frameDirtyRects.push_back({onScreen.x, onScreen.y, onScreen.width, onScreen.height});
        }
    }
    // Rects that all fell off the screen changed nothing visible; one empty
    // rect keeps "nothing" apart from "everything".
    if (frameDirtyRects.empty() && !rects.empty())
    {
        frameDirtyRects.push_back({0, 0, 0, 0});
    }
}

// Callable from any thread; RunPostedWork runs this queue under the game lock.
void LumoAppBase::PostToMainThread(std::function<void()> work)
{
    mainThreadQueue.Post(std::move(work));
}

// Runs only in a step where the game lock is not held; otherwise it waits for a later step.
void LumoAppBase::PostToMainThreadUnlocked(std::function<void()> work)
{
    unlockedQueue.Post(std::move(work));
}

bool LumoAppBase::IsOnMainThread() const
{
    return CommonLibrary::IsMainThread();
}

// Called once per Step: unlocked work first, then queued music, then work needing the lock.
void LumoAppBase::RunPostedWork()
{
    if (unlockedQueue.HasPending() && !CommonLibrary::IsGameLockHeld())
    {
        (void)unlockedQueue.RunPending();
    }
    // Sounds first: a catch's sound is due the moment the clock counted it.
    if (musicInterface != nullptr)
    {
        (void)musicInterface->RunQueued();
    }
    if (mainThreadQueue.HasPending())
    {
        CommonLibrary::GameLockGuard lock;
        (void)mainThreadQueue.RunPending();
    }
}

void LumoAppBase::MarkLoadingFinished()
{
    loadingFinished.store(true);
}

// The stop flag is reset under the mutex before the cursor thread starts, so an earlier stop does
// not end it at once. The loading thread starts at most once per object, since loadingStarted is
// never reset here. The main thread's raised priority is lowered again by UpdateOnce after loading
// and by StopThreads.
void LumoAppBase::StartThreads()
{
    if (!cursorThread.joinable())
    {
        {
            std::scoped_lock lock(cursorMutex);
            cursorThreadStop = false;
        }
        cursorThread = std::thread([this] { CursorThreadProc(); });
        SetCurrentThreadPriority(ThreadPriority::AboveNormal);
    }
    if (startLoadingThreadAutomatically && !loadingStarted)
    {
        loadingStarted = true;
        yieldToLoading = true;
        loadingThread = std::thread(
            [this]
            {
                LoadingThreadProc();
                if (commandLine.diagnostics)
                {
                    std::fprintf(stderr, "Resource Loading Time: %d\n",
                                 static_cast<int>(clock->NowMs() - creationTime));
                }
                MarkLoadingFinished();
            });
        SetCurrentThreadPriority(ThreadPriority::AboveNormal);
    }
}

void LumoAppBase::StopThreads()
{
    if (loadingThread.joinable())
    {
        loadingThread.join();
    }
    if (cursorThread.joinable())
    {
        {
            std::scoped_lock lock(cursorMutex);
            // Set under the mutex before notifying, so the waiting thread cannot miss the flag
            // between its check and its wait.
            cursorThreadStop = true;
        }
        cursorWake.notify_all();
        cursorThread.join();
    }
    SetCurrentThreadPriority(ThreadPriority::Normal);
}

void LumoAppBase::CursorThreadProc()
{
    // Every cursor is a system cursor here, which the desktop moves by
    // itself; the thread only waits for the end, costing nothing while idle.
    std::unique_lock lock(cursorMutex);
    // The predicate makes spurious wakeups go back to waiting.
    cursorWake.wait(lock, [this] { return cursorThreadStop; });
}

void LumoAppBase::ProcessDeferredDeletions()
{
    ZADI_REQUIRE_MAIN_THREAD();
    // The queue is filled from notifications of the clock thread too: even
    // the look at whether it is empty happens under the lock.
    CommonLibrary::GameLockGuard lock;
    // Deletions may queue further deletions; those run in the next round.
    while (!deferredDeletions.empty())
    {
        // Swapping lets deletions queue new entries into the emptied list while the old batch
        // runs.
        deletionsInProgress.swap(deferredDeletions);
        for (auto& deletion : deletionsInProgress)
        {
            deletion();
        }
        deletionsInProgress.clear();
    }
}

// May be called from any thread; entries run at the main thread's next ProcessDeferredDeletions.
void LumoAppBase::DeferDeletion(std::function<void()> deletion)
{
    CommonLibrary::GameLockGuard lock;
    deferredDeletions.push_back(std::move(deletion));
}

// Only sets flags, without the game lock; Run's loop ends after the current Step.
void LumoAppBase::Shutdown()
{
    shuttingDown = true;
    exitLoop = true;
}

void LumoAppBase::RequestShutdown()
{
    // Consumed by the next pass of Pace, which then calls Shutdown.
    shutdownRequested.store(true);
}

void LumoAppBase::RequestClose()
{
    closeRequested.store(true);
}

// True while any close, shutdown or termination request waits to be handled.
bool LumoAppBase::IsCloseRequestPending() const
{
    return closeRequested.load() || shutdownRequested.load() || IsTerminationRequested();
}

} // namespace Lumo
