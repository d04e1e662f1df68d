// What every effect kind shares: its slot, its time object, its observer and its lifetime rules.
// SPDX-License-Identifier: MIT
//
// The effect is the observer of its own time object. Its notifications come
// inside a pass (a clock pass or a time object's Start), and the calls that
// may send one synchronously (Start, Play, SetPaused) open a pass of their
// own: an effect released meanwhile stops notifying at once and is deleted
// when the outermost pass ends (common/deferred_deletion.h).
#pragma once

#include "common/game_lock.h"
#include "common/slot_table.h"
#include "effects/effect.h"
#include "time/time_system.h"

#include <cstdint>

namespace EffectLibrary
{

class EffectSystem_impl;

class EffectBase : public TimeLibrary::TimeObjectMessageObserver
{
  public:
    EffectBase(const EffectBase&) = delete;
    EffectBase& operator=(const EffectBase&) = delete;
    // Stops and gives back the time object and empties the slot if the
    // effect still holds one.
    ~EffectBase() override;

    // False when no time object could be made; such an effect is never handed out.
    bool HasTimeObject() const { return timeObject != nullptr; }
    // The public face, to tell whether a pointer given back is this effect.
    virtual IEffect& AsEffect() = 0;

    // For the effect system: ends the effect whose slot has just been
    // emptied. It stops, sends nothing more, and is deleted now or, when a
    // pass is under way, at its end.
    void Retire();
    // For the effect system going away: the slot no longer needs emptying.
    void DetachFromSystem() { system = nullptr; }

    CommonLibrary::SlotId GetSlot() const { return slot; }
    // Once, when the effect system has given it its slot; the index is the id.
    void SetSlot(CommonLibrary::SlotId given, bool isClone)
    {
        slot = given;
        id = given.index;
        clone = isClone;
    }
    // A clone belongs to its caller, not to the effect system.
    bool IsClone() const { return clone; }

    // Time object notifications, passed to the kind unless it was released.
    void OnTimeObjectStart(int timeObjectId) final;
    void OnTimeObjectSignal(int timeObjectId) final;
    void OnTimeObjectFinish(int timeObjectId) final;
    void OnTimeObjectTick(int timeObjectId) final;

  protected:
    EffectBase(EffectSystem_impl& system, EffectMessageObserver* observer);

    // What each kind does on its time object's notifications.
    virtual void HandleStart() { Notify(&EffectMessageObserver::OnEffectStart); }
    virtual void HandleTick() = 0;
    virtual void HandleFinish() = 0;

    // Tells the observer, unless the effect was released.
    void Notify(void (EffectMessageObserver::*notification)(int));
    bool IsRetired() const { return retired; }

    // The clone's own slot is taken by the effect system when it is made.
    EffectSystem_impl* Owner() const { return system; }
    EffectMessageObserver* Observer() const { return observer; }

    // 0 until the effect system gives the effect its slot.
    int id = 0;
    // Owned: made at construction, given back in the destructor. Null only
    // in an effect that failed to be made.
    TimeLibrary::ITimeObject* timeObject = nullptr;
    int userData = 0;

  private:
    EffectSystem_impl* system;
    TimeLibrary::ITimeSystem* timeSystem;
    EffectMessageObserver* const observer;
    CommonLibrary::SlotId slot;
    bool clone = false;
    bool retired = false;
};

// The IEffect operations that are alike for every kind.
template <class Interface> class EffectImpl : public Interface, public EffectBase
{
  public:
    IEffect& AsEffect() final { return *this; }

    int GetId() const final { return id; }
    void SetPaused(bool paused) override;
    bool IsRunning() const final { return timeObject->IsRunning(); }
    void SetUserData(int value) final;
    int GetUserData() const final;

  protected:
    using EffectBase::EffectBase;
};

template <class Interface> void EffectImpl<Interface>::SetPaused(bool paused)
{
    ZADI_REQUIRE_GAME_LOCK();
    timeObject->SetPaused(paused);
}

template <class Interface> void EffectImpl<Interface>::SetUserData(int value)
{
    ZADI_REQUIRE_GAME_LOCK();
    userData = value;
}

template <class Interface> int EffectImpl<Interface>::GetUserData() const
{
    ZADI_REQUIRE_GAME_LOCK();
    return userData;
}

} // namespace EffectLibrary
