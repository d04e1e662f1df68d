// What every effect kind shares: its slot, its time object, its observer and its lifetime rules.
// SPDX-License-Identifier: MIT
//
// The effect is the observer of its own time object. Every notification from
// it runs inside a busy scope, and so do the calls that may send one
// synchronously (Start, Play, SetPaused): an effect released meanwhile stops
// notifying at once and is deleted when the outermost scope ends.
#pragma once

#include "common/game_lock.h"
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
    // emptied. It stops, sends nothing more, and is deleted now or, inside
    // one of its own notifications, when that returns.
    void Retire();
    // For the effect system going away: the slot no longer needs emptying.
    void DetachFromSystem() { system = nullptr; }
    bool IsBusy() const { return busyDepth > 0; }

    // Time object notifications, passed to the kind inside a busy scope.
    void OnTimeObjectStart(int timeObjectId) final;
    void OnTimeObjectSignal(int timeObjectId) final;
    void OnTimeObjectFinish(int timeObjectId) final;
    void OnTimeObjectTick(int timeObjectId) final;

  protected:
    EffectBase(EffectSystem_impl& system, int id, EffectMessageObserver* observer);

    // Keeps the effect alive across a call that may notify; deletes it at the
    // end when it was released meanwhile.
    class BusyScope
    {
      public:
        explicit BusyScope(EffectBase& effect) : effect(effect) { ++effect.busyDepth; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        ~BusyScope();

      private:
        EffectBase& effect;
    };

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

    const int id;
    // Owned: made at construction, given back in the destructor. Null only
    // in an effect that failed to be made.
    TimeLibrary::ITimeObject* timeObject = nullptr;
    int userData = 0;

  private:
    EffectSystem_impl* system;
    TimeLibrary::ITimeSystem* timeSystem;
    EffectMessageObserver* const observer;
    int busyDepth = 0;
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
