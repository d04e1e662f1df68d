// The running clock shown in a string object.
// SPDX-License-Identifier: MIT
#pragma once

#include "effects/effect_kinds.h"
#include "effects/internal/effect_base.h"

#include <cstdint>
#include <string>

namespace EffectLibrary
{

// "mm : ss", each part at least two digits; minutes may have more.
std::string FormatClockText(std::uint16_t seconds);

class TimerEffectImpl final : public EffectImpl<ITimerEffect>
{
  public:
    TimerEffectImpl(EffectSystem_impl& system, EffectMessageObserver* observer);

    void SetDuration(int durationMs) override;
    bool Start(bool startPaused, std::uint16_t delayMs) override;
    void Stop() override;
    void SetVisible(bool visible) override;

    void SetVO(ControlLibrary::IStringVO* text) override;
    void SetCountDown(bool countDown) override;
    void SetTextPosition(int x, int y) override;
    void SetEndless(bool endless) override;

  private:
    void HandleTick() override;
    void HandleFinish() override;

    bool IsCountingDown() const { return countDown && !timeObject->IsEndless(); }

    ControlLibrary::IStringVO* text = nullptr;
    ControlLibrary::VOPoint textPosition;
    bool countDown = false;
    std::uint16_t seconds = 0;
};

} // namespace EffectLibrary
