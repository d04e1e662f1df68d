// Sound_impl: the sound handle over one id of the framework's music interface.
// SPDX-License-Identifier: MIT
#include "controls/internal/sound_impl.h"

#include "common/game_lock.h"
#include "controls/internal/sound_bank.h"
#include "framework/sound/music_interface.h"

#include <algorithm>

namespace ControlLibrary
{

Sound_impl::Sound_impl(SoundBank& owner, int handleId, bool isEffect)
    : bank(&owner), handleId(handleId), isEffect(isEffect)
{
}

// Unloads first, while the bank is still reachable, then returns the handle id to the pool and
// leaves the bank's list. A detached sound skips both steps.
Sound_impl::~Sound_impl()
{
    Unload();
    if (bank != nullptr)
    {
        bank->FreeSoundId(handleId);
        bank->ForgetSound(*this);
    }
}

// Unloads while the bank pointer is still good. After this every call returns early, and Load
// returns -1.
void Sound_impl::DetachFromBank()
{
    Unload();
    bank = nullptr;
}

// A sound holds two ids from the same pool: handleId, fixed for its life, and loadedId, which is
// -1 when nothing is loaded. The song is stopped before it is unloaded, and its id goes back to
// the pool.
void Sound_impl::Unload()
{
    if (loadedId < 0 || bank == nullptr)
    {
        return;
    }
    Lumo::MusicInterface& music = bank->GetMusicInterface();
    music.StopMusic(loadedId);
    music.UnloadMusic(loadedId);
    bank->FreeSoundId(loadedId);
    loadedId = -1;
}

int Sound_impl::Load(const std::string& fileName)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    if (bank == nullptr)
    {
        return -1;
    }
    // Any earlier file is unloaded and its id freed before a new id is taken.
    Unload();
    const int id = bank->AllocateSoundId();
    if (id < 0)
    {
        return -1;
    }
    Lumo::MusicInterface& music = bank->GetMusicInterface();
    // If the load fails, the new id goes back to the pool and the sound is left with nothing
    // loaded.
    if (!music.LoadMusic(id, fileName))
    {
        bank->FreeSoundId(id);
        return -1;
    }
    loadedId = id;
    // The volume is in place before the first Play, so nothing starts loud.
    music.SetSongMaxVolume(loadedId, bank->GetVolumeFor(isEffect));
    return loadedId;
}

void Sound_impl::Play(bool loop)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (bank == nullptr || loadedId < 0)
    {
        return;
    }
    Lumo::MusicInterface& music = bank->GetMusicInterface();
    // Each Play resets the volume to its kind's, dropping any volume set with SetVolume since.
    volume = bank->GetVolumeFor(isEffect);
    // The music interface starts a song at its maximum volume: set it first.
    music.SetSongMaxVolume(loadedId, volume);
    music.SetSongVolume(loadedId, volume);
    music.PlayMusic(loadedId, 0, !loop);
}

void Sound_impl::Stop()
{
    if (bank != nullptr && loadedId >= 0)
    {
        bank->GetMusicInterface().StopMusic(loadedId);
    }
}

void Sound_impl::SetPaused(bool paused)
{
    if (bank == nullptr || loadedId < 0)
    {
        return;
    }
    Lumo::MusicInterface& music = bank->GetMusicInterface();
    // Paused stays on this song's id; resume continues it rather than restarting it.
    if (paused)
    {
        music.PauseMusic(loadedId);
    }
    else
    {
        music.ResumeMusic(loadedId);
    }
}

bool Sound_impl::IsPlaying()
{
    // False for a detached sound or one with nothing loaded, without asking the music interface.
    return bank != nullptr && loadedId >= 0 && bank->GetMusicInterface().IsPlaying(loadedId);
}

void Sound_impl::SetVolume(double newVolume)
{
    // Clamped to 0.0 .. 1.0, so 1.5 is kept as 1.0 and -0.2 as 0.0. It is stored even when nothing
    // is loaded, but the next Play replaces it with the kind's volume.
    volume = std::clamp(newVolume, 0.0, 1.0);
    if (bank == nullptr || loadedId < 0)
    {
        return;
    }
    Lumo::MusicInterface& music = bank->GetMusicInterface();
    music.SetSongMaxVolume(loadedId, volume);
    music.SetSongVolume(loadedId, volume);
}

} // namespace ControlLibrary
