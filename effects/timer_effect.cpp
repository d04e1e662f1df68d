// The running clock: counts seconds up or down and writes them as "mm : ss".
// SPDX-License-Identifier: MIT
#include "effects/internal/timer_effect.h"
#include "common/deferred_deletion.h"

#include "controls/string_vo.h"

#include <algorithm>

namespace EffectLibrary
{

namespace
{

constexpr int kSecondMs = 1000;

// Pads values below 10 with one zero, so 5 becomes "05"; values of 100 or more keep all their
// digits.
void AppendTwoDigits(std::string& text, unsigned value)
{
    if (value < 10)
    {
        text += '0';
    }
    text += std::to_string(value);
}

} // namespace

// 75 seconds gives "01 : 15"; minutes are not capped, so 65535 seconds gives "1092 : 15".
std::string FormatClockText(std::uint16_t seconds)
{
    std::string text;
    AppendTwoDigits(text, seconds / 60u);
    text += " : ";
    AppendTwoDigits(text, seconds % 60u);
    return text;
}

TimerEffectImpl::TimerEffectImpl(EffectSystem_impl& system, EffectMessageObserver* observer)
    : EffectImpl(system, observer)
{
}

void TimerEffectImpl::SetDuration(int durationMs)
{
    ZADI_REQUIRE_GAME_LOCK();
    // The period is set again to one second, so each tick counts exactly one second.
    timeObject->SetDuration(durationMs);
    timeObject->SetPeriod(kSecondMs);
}

bool TimerEffectImpl::Start(bool startPaused, std::uint16_t delayMs)
{
    ZADI_REQUIRE_GAME_LOCK();
    CommonLibrary::PassScope pass;
    const int duration = timeObject->GetDuration();
    // A countdown starts from the whole seconds of the duration, capped to fit 16 bits: 90500 ms
    // gives 90. Counting up, or without a positive duration, starts from 0. The text is first
    // written at the first tick.
    seconds = IsCountingDown() && duration > 0
                  ? static_cast<std::uint16_t>(std::min(duration / kSecondMs, 0xFFFF))
                  : 0;
    return timeObject->Start(startPaused, delayMs);
}

void TimerEffectImpl::Stop()
{
    ZADI_REQUIRE_GAME_LOCK();
    timeObject->Stop();
}

void TimerEffectImpl::SetVisible(bool visible)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (text != nullptr)
    {
        text->SetVisible(visible);
    }
}

void TimerEffectImpl::SetVO(ControlLibrary::IStringVO* newText)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (newText == nullptr)
    {
        return;
    }
    text = newText;
    // Applies the position stored earlier, so a position set before the text object existed still
    // takes effect.
    text->SetPosition(textPosition);
}

void TimerEffectImpl::SetCountDown(bool down)
{
    ZADI_REQUIRE_GAME_LOCK();
    countDown = down;
}

void TimerEffectImpl::SetTextPosition(int x, int y)
{
    ZADI_REQUIRE_GAME_LOCK();
    // The position is kept even without a text object, for SetVO to apply later.
    textPosition = {x, y};
    if (text != nullptr)
    {
        text->SetPosition(textPosition);
    }
}

void TimerEffectImpl::SetEndless(bool endless)
{
    ZADI_REQUIRE_GAME_LOCK();
    timeObject->SetEndless(endless);
    // As in SetDuration, the period is set to one second so each tick is one second.
    timeObject->SetPeriod(kSecondMs);
}

void TimerEffectImpl::HandleTick()
{
    if (IsCountingDown())
    {
        // A duration that is not whole seconds ends a little after the last
        // full second: the clock stays at zero instead of going below it.
        if (seconds > 0)
        {
            --seconds;
        }
    }
    else
    {
        // Counting up has no end of its own; it goes on until the clock finishes or is stopped.
        ++seconds;
    }
    if (text != nullptr)
    {
        text->SetText(FormatClockText(seconds));
    }
    Notify(&EffectMessageObserver::OnEffectStep);
}

void TimerEffectImpl::HandleFinish()
{
    Notify(&EffectMessageObserver::OnEffectFinish);
}

} // namespace EffectLibrary
