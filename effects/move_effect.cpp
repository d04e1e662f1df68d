// The straight move of one visual object: setup, steps, the end and speed changes.
// SPDX-License-Identifier: MIT
#include "effects/internal/move_effect.h"
#include "common/deferred_deletion.h"

#include "controls/factory.h"
#include "controls/visible_object.h"

namespace EffectLibrary
{

State2MoveEffectImpl::State2MoveEffectImpl(EffectSystem_impl& system,
                                           EffectMessageObserver* observer)
    : EffectImpl(system, observer)
{
}

State2MoveEffectImpl::~State2MoveEffectImpl()
{
    // Gives back the reference SetVO took on the object.
    LetGoOfObject();
}

void State2MoveEffectImpl::LetGoOfObject()
{
    if (object == nullptr)
    {
        return;
    }
    // The factory may already be gone at the very end of shut-down; the
    // object went with it then.
    if (ControlLibrary::IFactory* factory = ControlLibrary::GetFactory(); factory != nullptr)
    {
        factory->ReleaseVO(object);
    }
    // Cleared so a second call, from SetVO or the destructor, does nothing.
    object = nullptr;
}

void State2MoveEffectImpl::SetDuration(int durationMs)
{
    ZADI_REQUIRE_GAME_LOCK();
    timeObject->SetDuration(durationMs);
    // Back to duration mode: a speed-mode move had made its time object endless.
    timeObject->SetEndless(false);
    speed = 0;
}

bool State2MoveEffectImpl::Start(bool startPaused, std::uint16_t delayMs)
{
    ZADI_REQUIRE_GAME_LOCK();
    // Start may notify synchronously; an effect released by its observer meanwhile is only deleted
    // when this scope ends, so the members stay valid until the return.
    CommonLibrary::PassScope pass;
    // Fails with the move untouched when there is no object, A equals B (a plan needs two distinct
    // points), the speed is negative, or duration mode has no positive duration.
    if (object == nullptr || from == to || speed < 0 ||
        (!IsSpeedMode() && timeObject->GetDuration() <= 0))
    {
        return false;
    }
    // A move started again while it runs starts over from A.
    timeObject->Stop();

    MovePlan plan;
    if (IsSpeedMode())
    {
        plan = PlanMoveBySpeed(from, to, speed);
        timeObject->SetEndless(true);
    }
    else
    {
        plan = PlanMoveByDuration(from, to, timeObject->GetDuration());
    }
    timeObject->SetPeriod(plan.periodMs);
    step = plan.step;
    length = plan.length;
    // The position is kept in floats so fractional steps add up; the object only ever gets the
    // truncated value.
    position = {static_cast<float>(from.x), static_cast<float>(from.y)};

    object->SetPosition(from.x, from.y);
    // Started paused, the object stays hidden until the move really starts, in ShowAtStart.
    if (!startPaused)
    {
        object->SetVisible(true);
    }
    // The saved motion is reset to the new plan, so RestoreMotion without a SaveMotion returns to
    // the starting pace.
    savedSpeed = speed;
    savedStep = step;
    startedPaused = startPaused;
    delayPending = delayMs > 0;
    stopped = false;
    moved = false;
    return timeObject->Start(startPaused, delayMs);
}

void State2MoveEffectImpl::SetPaused(bool paused)
{
    ZADI_REQUIRE_GAME_LOCK();
    CommonLibrary::PassScope pass;
    // Worked out before SetPaused, which would clear IsPaused.
    const bool resumingUnstarted = !paused && startedPaused && !delayPending &&
                                   timeObject->IsRunning() && timeObject->IsPaused();
    timeObject->SetPaused(paused);
    // A move started paused without a delay gets no start from its time
    // object: resuming it is its start.
    if (resumingUnstarted)
    {
        ShowAtStart();
    }
}

void State2MoveEffectImpl::ShowAtStart()
{
    // Guarded so the object is shown at most once per start.
    if (startedPaused)
    {
        object->SetVisible(true);
        startedPaused = false;
    }
    delayPending = false;
    Notify(&EffectMessageObserver::OnEffectStart);
}

void State2MoveEffectImpl::HandleStart()
{
    ShowAtStart();
}

void State2MoveEffectImpl::Stop()
{
    ZADI_REQUIRE_GAME_LOCK();
    timeObject->Stop();
    // Later ticks in the same pass see this flag and do nothing; Stop itself sends no finish.
    stopped = true;
    if (hideAtEnd && object != nullptr)
    {
        object->SetVisible(false);
    }
}

void State2MoveEffectImpl::SetVisible(bool visible)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (object != nullptr)
    {
        object->SetVisible(visible);
    }
}

void State2MoveEffectImpl::HandleTick()
{
    if (stopped || object == nullptr)
    {
        return;
    }
    const MoveVector before = position;
    position.x += step.x;
    position.y += step.y;

    // Speed mode ends on the step that passes the length: the object is placed exactly on B,
    // stopped (and hidden when hideAtEnd), then the finish is sent.
    if (IsSpeedMode() && DistanceFrom(from, position) > length)
    {
        position = {static_cast<float>(to.x), static_cast<float>(to.y)};
        object->SetPosition(to.x, to.y);
        Stop();
        Notify(&EffectMessageObserver::OnEffectFinish);
        return;
    }

    const ControlLibrary::VOPoint was = object->GetPosition();
    const int x = TruncateToInt(position.x);
    const int y = TruncateToInt(position.y);
    object->SetPosition(x, y);
    const ControlLibrary::VOPoint now = object->GetPosition();
    // The object counts as blocked only when the whole-pixel position should have changed: 10.6 to
    // 11.2 truncates from 10 to 11, so an object still at its old place is blocked; 10.2 to 10.8
    // stays at 10 and is not.
    const bool shouldMove = x != TruncateToInt(before.x) || y != TruncateToInt(before.y);
    if (now == was && shouldMove)
    {
        moved = false;
        // The position goes back, so the next tick tries the same step again.
        position = before;
        Notify(&EffectMessageObserver::OnEffectBlocked);
        return;
    }
    moved = true;
    Notify(&EffectMessageObserver::OnEffectStep);
}

void State2MoveEffectImpl::HandleFinish()
{
    // Only a duration-mode move runs out of time; it stays where its last
    // step left it.
    if (stopped)
    {
        return;
    }
    stopped = true;
    if (hideAtEnd && object != nullptr)
    {
        object->SetVisible(false);
    }
    Notify(&EffectMessageObserver::OnEffectFinish);
}

void State2MoveEffectImpl::SetSpeed(int speedPx)
{
    ZADI_REQUIRE_GAME_LOCK();
    speed = speedPx;
    // A duration of -1 makes Start fail when the speed is later set to 0, until SetDuration is
    // called.
    timeObject->SetDuration(-1);
}

void State2MoveEffectImpl::ChangeSpeed(int speedPx)
{
    ZADI_REQUIRE_GAME_LOCK();
    // A duration-mode move keeps its pace: its speed is 0 and the scale
    // would divide by it.
    if (!timeObject->IsRunning() || !IsSpeedMode())
    {
        return;
    }
    if (speedPx <= 0)
    {
        speed = 1;
        return;
    }
    // Example: speed 200 changed to 100 gives scale 2.0, so each step is halved and the move goes
    // on at half pace from where it is.
    const float scale = static_cast<float>(speed) / static_cast<float>(speedPx);
    speed = speedPx;
    step.x = step.x / scale;
    step.y = step.y / scale;
}

void State2MoveEffectImpl::SaveMotion()
{
    ZADI_REQUIRE_GAME_LOCK();
    savedSpeed = speed;
    savedStep = step;
}

void State2MoveEffectImpl::RestoreMotion()
{
    ZADI_REQUIRE_GAME_LOCK();
    speed = savedSpeed;
    step = savedStep;
}

void State2MoveEffectImpl::SetVO(ControlLibrary::IVisibleObject* newObject)
{
    ZADI_REQUIRE_GAME_LOCK();
    // A null object is ignored, so SetVO cannot clear the object; the same object is skipped so
    // its reference is not dropped below.
    if (newObject == nullptr || newObject == object)
    {
        return;
    }
    // The new reference is taken before the old one is given back.
    newObject->AddRef();
    LetGoOfObject();
    object = newObject;
}

void State2MoveEffectImpl::SetFrom(int x, int y)
{
    ZADI_REQUIRE_GAME_LOCK();
    // The step and length come from the points only in Start; a running move keeps its plan.
    from = {x, y};
}

void State2MoveEffectImpl::SetTo(int x, int y)
{
    ZADI_REQUIRE_GAME_LOCK();
    to = {x, y};
}

void State2MoveEffectImpl::SetHideAtEnd(bool hide)
{
    ZADI_REQUIRE_GAME_LOCK();
    hideAtEnd = hide;
}

bool State2MoveEffectImpl::HasMoved() const
{
    ZADI_REQUIRE_GAME_LOCK();
    // True after a tick that placed the object, false after a blocked tick or a new Start.
    return moved;
}

int State2MoveEffectImpl::GetSpeed() const
{
    ZADI_REQUIRE_GAME_LOCK();
    return speed;
}

ControlLibrary::IVisibleObject* State2MoveEffectImpl::GetVO() const
{
    ZADI_REQUIRE_GAME_LOCK();
    return object;
}

ControlLibrary::VOPoint State2MoveEffectImpl::GetFrom() const
{
    ZADI_REQUIRE_GAME_LOCK();
    return {from.x, from.y};
}

ControlLibrary::VOPoint State2MoveEffectImpl::GetTo() const
{
    ZADI_REQUIRE_GAME_LOCK();
    return {to.x, to.y};
}

} // namespace EffectLibrary
