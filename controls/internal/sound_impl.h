// Sound_impl: the sound handle over one id of the framework's music interface.
// SPDX-License-Identifier: MIT
#pragma once

#include "controls/sound.h"

namespace ControlLibrary
{

class SoundBank;

class Sound_impl final : public ISound
{
  public:
    Sound_impl(SoundBank& bank, int handleId, bool isEffect);

    int GetId() const override { return handleId; }
    [[nodiscard]] int Load(const std::string& fileName) override;
    void Play(bool loop) override;
    void Stop() override;
    void SetPaused(bool paused) override;
    bool IsPlaying() override;
    void SetVolume(double newVolume) override;
    bool IsEffect() const override { return isEffect; }

    int GetLoadedId() const { return loadedId; }
    double GetVolume() const { return volume; }
    // The bank (with its factory) goes away first: the sound stays usable as
    // a silent handle.
    void DetachFromBank();

  private:
    // Stops, unloads, gives its ids back and leaves the bank's list.
    ~Sound_impl() override;
    void Unload();

    SoundBank* bank;
    const int handleId;
    int loadedId = -1;
    double volume = 1.0;
    const bool isEffect;
};

} // namespace ControlLibrary
