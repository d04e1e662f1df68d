// The main loop's pacing rules: when to update, when to draw, how long to sleep.
// SPDX-License-Identifier: MIT
#include "framework/app/loop_pacer.h"

#include <algorithm>
#include <cmath>

namespace Lumo
{

namespace
{

// A game second that took this much real time or less counts as too fast.
constexpr std::int64_t kSelfCheckFastMs = 800;
constexpr int kSelfCheckStreakLimit = 3;
// Display pacing pays back a little more than a frame, so that owed time
// cannot creep up from retraces a shade longer than their nominal length.
constexpr double kDisplayFrameSlackMs = 0.2;

} // namespace

double LoopPacer::MsPerFrame(bool displayPaces) const
{
    if (displayPaces)
    {
        return 1000.0 / refreshRate / speedMultiplier;
    }
    return kUpdatePeriodMs / speedMultiplier;
}

double LoopPacer::UpdatesPerFrame(bool displayPaces) const
{
    if (displayPaces)
    {
        return static_cast<float>(1000.0 / (static_cast<double>(refreshRate) * kUpdatePeriodMs));
    }
    return 1.0;
}

void LoopPacer::Measure(std::int64_t nowMs)
{
    const std::int64_t elapsed = nowMs - lastMeasureMs;
    pendingMs = std::min(pendingMs + static_cast<double>(elapsed), kMaxPendingMs);
    lastMeasureMs = nowMs;
}

LoopPacer::Decision LoopPacer::Decide(bool displayPaces, bool loadingCompleted)
{
    ++updatesSinceDraw;
    if (loadingCompleted && updatesSinceDraw >= static_cast<int>(std::ceil(speedMultiplier * 10.0)))
    {
        drawOverdue = true;
        return Decision::Draw;
    }
    const double msPerFrame = MsPerFrame(displayPaces);
    double threshold = msPerFrame;
    if (displayPaces)
    {
        if (!drawPending)
        {
            drawPending = true;
            return Decision::Update;
        }
        threshold = static_cast<int>(msPerFrame * 0.75);
    }
    if (threshold > pendingMs)
    {
        return Decision::Draw;
    }
    drawPending = true;
    return Decision::Update;
}

bool LoopPacer::CheckUpdate(std::int64_t nowMs)
{
    if (demoPlayback || speedMultiplier != 1.0)
    {
        return displayTooFast;
    }
    ++selfCheckCounter;
    if (selfCheckCounter < (kUpdatePeriodMs + 999) / kUpdatePeriodMs)
    {
        return displayTooFast;
    }
    if (nowMs - selfCheckTimeMs <= kSelfCheckFastMs)
    {
        if (++selfCheckStreak >= kSelfCheckStreakLimit)
        {
            displayTooFast = true;
        }
    }
    else
    {
        selfCheckStreak = 0;
    }
    selfCheckTimeMs = nowMs;
    selfCheckCounter = 0;
    return displayTooFast;
}

int LoopPacer::TakeExtraUpdates(bool displayPaces)
{
    fractionalUpdates += UpdatesPerFrame(displayPaces) - 1.0;
    int extra = 0;
    while (fractionalUpdates >= 1.0)
    {
        fractionalUpdates -= 1.0;
        ++updatesSinceDraw;
        ++extra;
    }
    return extra;
}

void LoopPacer::FinishFrame(bool displayPaces)
{
    pendingMs -= MsPerFrame(displayPaces);
    if (displayPaces)
    {
        pendingMs = std::max(0.0, pendingMs - kDisplayFrameSlackMs);
    }
}

bool LoopPacer::BeginDrawStep()
{
    updatesSinceDraw = 0;
    drawOverdue = false;
    return drawPending;
}

std::int64_t LoopPacer::FrameWaitMs(std::int64_t nowMs, std::int64_t lastPresentMs,
                                    bool displayPaces) const
{
    // The display's retrace already spaces the frames it paces.
    if (displayPaces || drawOverdue || !drawPending)
    {
        return 0;
    }
    const std::int64_t refreshMs = 1000 / std::max(refreshRate, 1);
    return std::max<std::int64_t>(0, lastPresentMs + refreshMs - nowMs);
}

std::int64_t LoopPacer::SleepMs(bool displayPaces) const
{
    const auto sleepMs = static_cast<std::int64_t>(MsPerFrame(displayPaces) - pendingMs);
    return sleepMs >= 1 ? sleepMs : 0;
}

} // namespace Lumo
