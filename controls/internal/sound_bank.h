// SoundBank: the factory's sounds, their ids and the music and effects volumes.
// SPDX-License-Identifier: MIT
//
// Rules of the bank:
// - It knows every live sound handle it made; a handle leaves the list when
//   it is deleted, and a release of a pointer the list does not hold is
//   ignored without reading it.
// - A handle's id and the ids of the sounds it loads come from one reusing
//   pool, so the music interface never sees one id twice at a time.
// - A volume is a percent (0..100); setting one applies it at once to every
//   sound of its kind.
// - Everything runs with the game lock held; Create, Release and the
//   volumes on the main thread (the mixer is reached from there only).
#pragma once

#include "controls/internal/id_pool.h"

#include <cstdint>
#include <vector>

namespace Lumo
{
class MusicInterface;
} // namespace Lumo

namespace ControlLibrary
{

class IAppServices;
class ISound;
class Sound_impl;

class SoundBank
{
  public:
    explicit SoundBank(IAppServices& services) : services(services) {}
    // Sounds still held by the game stay valid but silent.
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Null when the ids are exhausted or memory is short.
    [[nodiscard]] ISound* CreateSound(bool isEffect);
    void ReleaseSound(ISound* sound);

    [[nodiscard]] int AllocateSoundId() { return soundIds.Allocate(); }
    void FreeSoundId(int id) { soundIds.Free(id); }
    // A sound handle is being deleted: it leaves the list of sounds.
    void ForgetSound(Sound_impl& sound);
    // Never null: a silent interface when there is no audio.
    [[nodiscard]] Lumo::MusicInterface& GetMusicInterface();

    [[nodiscard]] std::uint16_t GetMusicVolume() const { return musicVolume; }
    void SetMusicVolume(std::uint16_t percent);
    [[nodiscard]] std::uint16_t GetEffectsVolume() const { return effectsVolume; }
    void SetEffectsVolume(std::uint16_t percent);
    // The volume (0.0 .. 1.0) a sound of that kind plays at now.
    [[nodiscard]] double GetVolumeFor(bool isEffect) const;

  private:
    void ApplyVolume(bool isEffect);

    IAppServices& services;
    IdPool soundIds{true};
    std::vector<Sound_impl*> sounds;
    std::uint16_t musicVolume = 100;
    std::uint16_t effectsVolume = 100;
};

} // namespace ControlLibrary
