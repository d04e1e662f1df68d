// The straight move of one visual object, by duration or by speed.
// SPDX-License-Identifier: MIT
#pragma once

#include "effects/effect_kinds.h"
#include "effects/internal/effect_base.h"
#include "effects/internal/move_plan.h"

namespace EffectLibrary
{

class State2MoveEffectImpl final : public EffectImpl<IState2MoveEffect>
{
  public:
    State2MoveEffectImpl(EffectSystem_impl& system, EffectMessageObserver* observer);
    // Stops the move and gives back its object.
    ~State2MoveEffectImpl() override;

    void SetDuration(int durationMs) override;
    bool Start(bool startPaused, std::uint16_t delayMs) override;
    void SetPaused(bool paused) override;
    void Stop() override;
    void SetVisible(bool visible) override;

    void SetSpeed(int speedPx) override;
    void ChangeSpeed(int speedPx) override;
    void SaveMotion() override;
    void RestoreMotion() override;
    void SetVO(ControlLibrary::IVisibleObject* object) override;
    void SetFrom(int x, int y) override;
    void SetTo(int x, int y) override;
    void SetHideAtEnd(bool hide) override;
    bool HasMoved() const override;
    int GetSpeed() const override;
    ControlLibrary::IVisibleObject* GetVO() const override;
    ControlLibrary::VOPoint GetFrom() const override;
    ControlLibrary::VOPoint GetTo() const override;

  private:
    void HandleStart() override;
    void HandleTick() override;
    void HandleFinish() override;

    bool IsSpeedMode() const { return speed != 0; }
    void ShowAtStart();
    void LetGoOfObject();

    ControlLibrary::IVisibleObject* object = nullptr;
    MovePoint from;
    MovePoint to;
    // 0: duration mode.
    int speed = 0;
    MoveVector position;
    MoveVector step;
    float length = 0.0f;
    int savedSpeed = 0;
    MoveVector savedStep;
    bool hideAtEnd = true;
    bool stopped = false;
    // Started paused: the object is shown when the move really starts.
    bool startedPaused = false;
    // A start delay is still to run out; its end shows the object.
    bool delayPending = false;
    bool moved = false;
};

} // namespace EffectLibrary
