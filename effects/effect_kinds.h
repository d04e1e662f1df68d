// The four kinds of effect: a straight move, a running clock, a switcher and a frame animation.
// SPDX-License-Identifier: MIT
//
// Rules of the module (see effect.h for threads and lifetime):
// - Every call holds the game lock (asserted).
// - Effects change visual objects (position, visibility, text) from the clock
//   thread; the factory keeps its draw list consistent under its own lock.
// - A move holds a handle reference on its object and gives it back
//   (IFactory::ReleaseVO) when it lets the object go: on SetVO with another
//   object, and when the move is released. A clock and a switcher only point
//   at their objects. An animation owns the image objects of its frames and
//   releases them with its description.
#pragma once

#include "controls/vo_types.h"
#include "effects/effect.h"

#include <cstdint>
#include <string>

namespace ControlLibrary
{
class IVisibleObject;
class IStringVO;
} // namespace ControlLibrary

namespace EffectLibrary
{

// Moves one object in a straight line from A to B, by duration or by speed.
// Duration mode (the default): the move takes SetDuration's time and its
// object stays where the last step left it. Speed mode (SetSpeed > 0): the
// move goes at that many pixels per second along the longer axis and ends on
// B. A move hides its object when it ends unless SetHideAtEnd (false).
// Start fails, touching nothing, without an object, when A equals B, in
// duration mode without a positive duration, or with a negative speed.
class IState2MoveEffect : public IEffect
{
  public:
    // Speed mode at v pixels per second.
    virtual void SetSpeed(int speedPx) = 0;
    // While a speed-mode move runs: a new speed, scaling the step. v <= 0
    // makes the speed 1 and keeps the step. Ignored in duration mode.
    virtual void ChangeSpeed(int speedPx) = 0;
    // Keeps the speed and the step, to be put back by RestoreMotion.
    virtual void SaveMotion() = 0;
    virtual void RestoreMotion() = 0;
    // Null is ignored. The object gains a handle reference.
    virtual void SetVO(ControlLibrary::IVisibleObject* object) = 0;
    virtual void SetFrom(int x, int y) = 0;
    virtual void SetTo(int x, int y) = 0;
    virtual void SetHideAtEnd(bool hide) = 0;
    // Whether the last step moved the object (false after a blocked step).
    virtual bool HasMoved() const = 0;
    virtual int GetSpeed() const = 0;
    virtual ControlLibrary::IVisibleObject* GetVO() const = 0;
    virtual ControlLibrary::VOPoint GetFrom() const = 0;
    virtual ControlLibrary::VOPoint GetTo() const = 0;
};

// Shows a clock "mm : ss" in a string object, counting seconds up, or down
// from its duration (never below "00 : 00").
class ITimerEffect : public IEffect
{
  public:
    // Null is ignored. The object is moved to the text position.
    virtual void SetVO(ControlLibrary::IStringVO* text) = 0;
    virtual void SetCountDown(bool countDown) = 0;
    // Applied to the object at once when there is one.
    virtual void SetTextPosition(int x, int y) = 0;
    // An endless clock counts up for ever, once a second.
    virtual void SetEndless(bool endless) = 0;
};

// Shows one object of a list at a time, the next one every period. Start
// fails without objects or without a positive period; it does not show the
// first object.
class ISwitcherVoEffect : public IEffect
{
  public:
    virtual void AddVO(ControlLibrary::IVisibleObject* object) = 0;
    virtual void SetPeriod(std::int16_t periodMs) = 0;
    virtual void SetHideAtEnd(bool hide) = 0;
};

// Plays the frame animations of an effect file (effect_file.h). Start always
// fails: Play an animation by its index instead.
class IAnimationEffect : public IEffect
{
  public:
    // Shows or hides the first frame of an animation; nothing for an index
    // beyond the list or an animation without frames.
    virtual void SetFirstFrameVisible(int animation, bool visible) = 0;
    // Plays an animation from its first frame, stopping and hiding the one
    // that plays. Nothing for an index beyond the list, an animation without
    // frames, or one whose section in the file was damaged.
    virtual void Play(int animation) = 0;
    // Kept for the order of the interface; does nothing.
    virtual void SetReserved(int value) = 0;
    virtual std::int16_t GetAnimationCount() const = 0;
    // Reads the file through the package layer and makes an image object per
    // frame, replacing what was loaded before. Nothing loaded shows as a
    // count of 0.
    virtual void LoadFile(const std::string& fileName) = 0;
    // A copy with image objects of its own, at no position yet, belonging to
    // the caller (delete it, never from one of its own notifications). Its id
    // is held for it so that no other effect shares it. Null when no slot,
    // time object or image object is left.
    virtual IAnimationEffect* Clone() = 0;
    // Applied to every frame of every animation.
    virtual void SetPosition(int x, int y) = 0;
    virtual void SetAnchor(int horizontal, int vertical) = 0;
    virtual void SetLayer(std::uint16_t layer) = 0;
};

} // namespace EffectLibrary
