// The main loop's pacing rules: when to update, when to draw, how long to sleep.
// SPDX-License-Identifier: MIT
//
// The loop asks the pacer at each step and does what it says; the pacer
// keeps no clock and starts no thread, so its rules are tested with tables.
// Times are milliseconds of a monotonic clock.
//
// The rules:
// - Logical updates come every update period of game time; the speed
//   multiplier scales game time (0.5 is half speed). Real time passing is
//   owed to the game ("pending"), at most 200 ms, so that a stall costs at
//   most 20 catch-up updates at normal speed.
// - An update runs when a frame's time is owed; otherwise the loop draws
//   when an update is waiting to be shown, and else sleeps until the next
//   update is due.
// - Once loading is complete, a draw comes after ceil(10 x speed) updates
//   in a row at the latest, so a catch-up never freezes the picture.
// - Paced by the display (its presenting waits for the retrace), a frame
//   lasts one retrace and brings 1000 / (refresh rate x period) updates, the
//   fraction carried on; an update comes at once when nothing waits to be
//   drawn, else once three quarters of a frame are owed.
// - Paced by its own timer (a window), the loop shows at most one frame per
//   display refresh: a frame the display cannot show yet waits, and the
//   loop sleeps until it may show it or the next update is due. A frame due
//   after a run of catch-up updates never waits.
// - Self-check: after each game second of updates, the real time it took is
//   compared with 800 ms; three short ones in a row mean the display does not
//   really wait, and display pacing stops for good.
// Not thread-safe: the main thread owns it.
#pragma once

#include <cstdint>

namespace Lumo
{

class LoopPacer
{
  public:
    enum class Decision
    {
        Update,
        Draw,
    };

    static constexpr int kUpdatePeriodMs = 10;
    static constexpr double kMaxPendingMs = 200.0;

    // Game time per real time; 0 (or less) stops updates.
    void SetSpeedMultiplier(double speed) { speedMultiplier = speed; }
    double GetSpeedMultiplier() const { return speedMultiplier; }
    // The display's refresh rate in Hz, as the loop paces by it (60..100).
    void SetRefreshRate(int hz) { refreshRate = hz; }
    int GetRefreshRate() const { return refreshRate; }
    // Demo playback and other speeds than 1 skip the self-check.
    void SetDemoPlayback(bool on) { demoPlayback = on; }
    bool IsDemoPlayback() const { return demoPlayback; }
    // Set by the self-check, or by a display whose rate is unknown.
    void MarkDisplayTooFast() { displayTooFast = true; }
    bool IsDisplayTooFast() const { return displayTooFast; }

    // One frame's real time and updates: a retrace's when the display paces,
    // else one update period's.
    double MsPerFrame(bool displayPaces) const;
    double UpdatesPerFrame(bool displayPaces) const;

    // Real time reached nowMs: what passed since the last call is owed.
    void Measure(std::int64_t nowMs);
    // Real time reached nowMs without being owed (updates were stopped).
    void Skip(std::int64_t nowMs) { lastMeasureMs = nowMs; }
    double GetPendingMs() const { return pendingMs; }

    // The decision of a deciding step. An Update decision counts as waiting
    // to be drawn; the loop runs the update and then AfterUpdate.
    Decision Decide(bool displayPaces, bool loadingCompleted);
    // The self-check of one update at nowMs; true once the display is found
    // too fast (it then stays so).
    bool CheckUpdate(std::int64_t nowMs);
    // After an update step: the extra whole updates the frame's fraction owes
    // now; the loop runs them, then calls FinishFrame.
    int TakeExtraUpdates(bool displayPaces);
    // Pays the frame's time out of what is owed.
    void FinishFrame(bool displayPaces);

    // A drawing step starts: whether there is anything new to draw; when
    // not, SleepMs tells how long nothing is due (0 for no sleep).
    bool BeginDrawStep();
    std::int64_t SleepMs(bool displayPaces) const;
    // How long the waiting frame must still wait, the last frame having been
    // shown at lastPresentMs; 0 when it may be drawn now.
    std::int64_t FrameWaitMs(std::int64_t nowMs, std::int64_t lastPresentMs,
                             bool displayPaces) const;
    // The drawing step showed (or skipped) the waiting frame.
    void FrameShown() { drawPending = false; }
    bool IsDrawPending() const { return drawPending; }

  private:
    double speedMultiplier = 1.0;
    int refreshRate = 100;
    bool demoPlayback = false;
    bool displayTooFast = false;

    double pendingMs = 0.0;
    std::int64_t lastMeasureMs = 0;
    double fractionalUpdates = 0.0;
    int updatesSinceDraw = 0;
    bool drawPending = true;
    bool drawOverdue = false;

    int selfCheckCounter = 0;
    int selfCheckStreak = 0;
    std::int64_t selfCheckTimeMs = 0;
};

} // namespace Lumo
