// ISound: a reference-counted handle on one sound file played through the framework's music
// interface. SPDX-License-Identifier: MIT
//
// Rules of the module:
// - Made by IFactory::CreateSound with one reference and a handle id from the
//   factory's sound id pool (2 upward, reused after release). Buttons and
//   check boxes that play a sound take a reference of their own.
// - IFactory::ReleaseSound drops one reference. When none is left the sound
//   stops, is unloaded from the music interface under the id it was loaded
//   with, both ids go back to the pool and the handle is deleted.
// - A sound is an effect or music (fixed at creation). It plays at the
//   factory's effects or music volume; the volume is applied before the sound
//   starts, so nothing is heard at full volume first.
// - Game lock held. Play, Stop, SetPaused and SetVolume may come from a
//   clock notification: the music interface carries them out on the window
//   thread at the start of its next loop step. Load and IsPlaying belong to
//   the window thread (asserted): sounds are loaded when a module loads.
#pragma once

#include "common/ref_obj.h"

#include <string>

namespace ControlLibrary
{

class ISound : public CommonLibrary::RefObj
{
  public:
    // The handle id; never changes.
    virtual int GetId() const = 0;
    // Loads the file under a fresh id of the sound pool (a file loaded before
    // is unloaded first). Returns that id, or -1 when the file cannot be
    // loaded; the sound then plays nothing.
    [[nodiscard]] virtual int Load(const std::string& fileName) = 0;
    // From the start, looped or once, at the volume of its kind.
    virtual void Play(bool loop) = 0;
    virtual void Stop() = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPlaying() = 0;
    // 0.0 .. 1.0; lasts until the next Play or the next volume change of its kind.
    virtual void SetVolume(double volume) = 0;
    virtual bool IsEffect() const = 0;

  protected:
    ~ISound() override = default;
};

} // namespace ControlLibrary
