// The switcher: shows one object of a list at a time, in turn.
// SPDX-License-Identifier: MIT
#pragma once

#include "effects/effect_kinds.h"
#include "effects/internal/effect_base.h"

#include <cstddef>
#include <vector>

namespace EffectLibrary
{

// Built on EffectImpl, so id, pausing, running state and user data come from the shared effect
// code; this class adds the list of objects and the turn along it.
class SwitcherEffectImpl final : public EffectImpl<ISwitcherVoEffect>
{
  public:
    SwitcherEffectImpl(EffectSystem_impl& system, EffectMessageObserver* observer);

    void SetDuration(int durationMs) override;
    bool Start(bool startPaused, std::uint16_t delayMs) override;
    void Stop() override;
    void SetVisible(bool visible) override;

    void AddVO(ControlLibrary::IVisibleObject* object) override;
    void SetPeriod(std::int16_t periodMs) override;
    void SetHideAtEnd(bool hide) override;

  private:
    // Called from EffectBase's time notifications, and only while the effect has not been
    // released.
    void HandleTick() override;
    void HandleFinish() override;

    ControlLibrary::IVisibleObject* Current() const;

    std::vector<ControlLibrary::IVisibleObject*> objects;
    // Starts at -1, the same unset value the animation frames use for their time.
    std::int16_t period = -1;
    std::size_t current = 0;
    bool hideAtEnd = true;
};

} // namespace EffectLibrary
