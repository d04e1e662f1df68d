// SoundBank: the factory's sounds, their ids and the music and effects volumes.
// SPDX-License-Identifier: MIT
#include "controls/internal/sound_bank.h"

#include "controls/app_services.h"
#include "controls/internal/sound_impl.h"

#include <algorithm>
#include <new>

namespace ControlLibrary
{

// Each sound still alive is detached: it unloads while the bank still exists and then drops its
// pointer to the bank, so its later calls and its destructor no longer reach this bank.
SoundBank::~SoundBank()
{
    for (Sound_impl* sound : sounds)
    {
        sound->DetachFromBank();
    }
    sounds.clear();
}

// Takes a handle id from the pool; a negative id means none is free. The non-throwing new turns an
// allocation failure into a null return, and the id goes back to the pool. A new sound joins the
// list that the volume changes and the release check walk.
ISound* SoundBank::CreateSound(bool isEffect)
{
    const int id = soundIds.Allocate();
    if (id < 0)
    {
        return nullptr;
    }
    auto* sound = new (std::nothrow) Sound_impl(*this, id, isEffect);
    if (sound == nullptr)
    {
        soundIds.Free(id);
        return nullptr;
    }
    sounds.push_back(sound);
    return sound;
}

void SoundBank::ReleaseSound(ISound* sound)
{
    // Only sounds of this bank that still live: a stale pointer is ignored,
    // compared by address without ever being cast or touched.
    const auto found =
        std::find_if(sounds.begin(), sounds.end(),
                     [sound](Sound_impl* live) { return static_cast<ISound*>(live) == sound; });
    // A null pointer or a sound not in this bank's list is ignored. Release drops one reference,
    // and the destructor of the last one removes the sound from the list through ForgetSound.
    if (sound == nullptr || found == sounds.end())
    {
        return;
    }
    sound->Release();
}

void SoundBank::ForgetSound(Sound_impl& sound)
{
    // Called from a sound's destructor; a sound that is not in the list leaves it unchanged.
    const auto found = std::find(sounds.begin(), sounds.end(), &sound);
    if (found != sounds.end())
    {
        sounds.erase(found);
    }
}

Lumo::MusicInterface& SoundBank::GetMusicInterface()
{
    return services.GetMusicInterface();
}

double SoundBank::GetVolumeFor(bool isEffect) const
{
    // Percent becomes a fraction: 75 gives 0.75.
    return (isEffect ? effectsVolume : musicVolume) / 100.0;
}

void SoundBank::SetMusicVolume(std::uint16_t percent)
{
    // Clamped to 100, so 150 is stored as 100. Every music sound then takes the new volume,
    // replacing any volume it set for itself.
    musicVolume = std::min<std::uint16_t>(percent, 100);
    ApplyVolume(false);
}

void SoundBank::SetEffectsVolume(std::uint16_t percent)
{
    // Same as the music volume, applied to the effect sounds only.
    effectsVolume = std::min<std::uint16_t>(percent, 100);
    ApplyVolume(true);
}

void SoundBank::ApplyVolume(bool isEffect)
{
    const double volume = GetVolumeFor(isEffect);
    // Effects and music are told apart by the kind fixed when each sound was made.
    for (Sound_impl* sound : sounds)
    {
        if (sound->IsEffect() == isEffect)
        {
            sound->SetVolume(volume);
        }
    }
}

} // namespace ControlLibrary
