// Sound_impl: the sound handle over one id of the framework's music interface.
// SPDX-License-Identifier: MIT
#include "controls/internal/sound_impl.h"

#include "common/game_lock.h"
#include "controls/app_services.h"
#include "controls/internal/factory_impl.h"
#include "framework/sound/music_interface.h"

#include <algorithm>

namespace ControlLibrary
{

Sound_impl::Sound_impl(Factory_impl& owner, int handleId, bool isEffect)
    : factory(&owner), handleId(handleId), isEffect(isEffect)
{
}

Sound_impl::~Sound_impl()
{
    Unload();
    if (factory != nullptr)
    {
        factory->FreeSoundId(handleId);
        factory->ForgetSound(*this);
    }
}

void Sound_impl::DetachFromFactory()
{
    Unload();
    factory = nullptr;
}

void Sound_impl::Unload()
{
    if (loadedId < 0 || factory == nullptr)
    {
        return;
    }
    Lumo::MusicInterface& music = factory->GetServices().GetMusicInterface();
    music.StopMusic(loadedId);
    music.UnloadMusic(loadedId);
    factory->FreeSoundId(loadedId);
    loadedId = -1;
}

int Sound_impl::Load(const std::string& fileName)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    if (factory == nullptr)
    {
        return -1;
    }
    Unload();
    const int id = factory->AllocateSoundId();
    if (id < 0)
    {
        return -1;
    }
    Lumo::MusicInterface& music = factory->GetServices().GetMusicInterface();
    if (!music.LoadMusic(id, fileName))
    {
        factory->FreeSoundId(id);
        return -1;
    }
    loadedId = id;
    // The volume is in place before the first Play, so nothing starts loud.
    music.SetSongMaxVolume(loadedId, factory->GetVolumeFor(isEffect));
    return loadedId;
}

void Sound_impl::Play(bool loop)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (factory == nullptr || loadedId < 0)
    {
        return;
    }
    Lumo::MusicInterface& music = factory->GetServices().GetMusicInterface();
    volume = factory->GetVolumeFor(isEffect);
    // The music interface starts a song at its maximum volume: set it first.
    music.SetSongMaxVolume(loadedId, volume);
    music.SetSongVolume(loadedId, volume);
    music.PlayMusic(loadedId, 0, !loop);
}

void Sound_impl::Stop()
{
    if (factory != nullptr && loadedId >= 0)
    {
        factory->GetServices().GetMusicInterface().StopMusic(loadedId);
    }
}

void Sound_impl::SetPaused(bool paused)
{
    if (factory == nullptr || loadedId < 0)
    {
        return;
    }
    Lumo::MusicInterface& music = factory->GetServices().GetMusicInterface();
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
    return factory != nullptr && loadedId >= 0 &&
           factory->GetServices().GetMusicInterface().IsPlaying(loadedId);
}

void Sound_impl::SetVolume(double newVolume)
{
    volume = std::clamp(newVolume, 0.0, 1.0);
    if (factory == nullptr || loadedId < 0)
    {
        return;
    }
    Lumo::MusicInterface& music = factory->GetServices().GetMusicInterface();
    music.SetSongMaxVolume(loadedId, volume);
    music.SetSongVolume(loadedId, volume);
}

} // namespace ControlLibrary
