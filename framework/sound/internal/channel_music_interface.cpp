// The music interface that plays: songs by id with volumes and fades.
// SPDX-License-Identifier: MIT
#include "framework/sound/internal/channel_music_interface.h"

#include "framework/pak/pak_interface.h"

#include <algorithm>

namespace Lumo
{

namespace
{

std::string LowerExtension(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos)
    {
        return {};
    }
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return extension;
}

} // namespace

ChannelMusicInterface::ChannelMusicInterface(std::unique_ptr<MusicBackend> backendIn,
                                             FileReader readerIn)
    : backend(std::move(backendIn)), reader(std::move(readerIn))
{
}

// UnloadAllMusic runs in the destructor body, before the members are destroyed, so every handle is
// stopped and freed while the backend that issued it still exists.
ChannelMusicInterface::~ChannelMusicInterface()
{
    UnloadAllMusic();
}

// Returns a pointer into the map, which stays valid only until that entry is erased or the map is
// cleared. Every caller already holds the lock.
ChannelMusicInterface::Song* ChannelMusicInterface::Find(int id)
{
    const auto found = songs.find(id);
    return found == songs.end() ? nullptr : &found->second;
}

void ChannelMusicInterface::ApplyVolume(const Song& song)
{
    // The backend gets the final volume: the song volume times the master volume, clamped to 0..1.
    // For example, 0.8 × 0.5 gives 0.4, and a stored song volume of 1.5 with a master of 1.0 gives
    // 1.0.
    const double volume = std::clamp(song.state.volume * masterVolume, 0.0, 1.0);
    backend->SetVolume(song.handle, volume);
}

void ChannelMusicInterface::Start(Song& song, int offset, bool noLoop)
{
    // The volume is applied before Play, so the channel starts at the song's current level.
    ApplyVolume(song);
    // Any offset other than -1 restarts from that offset. An offset of -1 lets the backend resume
    // a paused sound, continue a playing one or start a stopped one from the beginning. Looping is
    // the inverse of noLoop.
    backend->Play(song.handle, offset, offset != -1, !noLoop);
}

void ChannelMusicInterface::Stop(Song& song)
{
    // Zeroing the volume and the step ends any fade, so Update leaves the song alone afterwards
    // and a later FadeIn rises from silence.
    song.state.volume = 0.0;
    song.state.fadeStep = 0.0;
    backend->Stop(song.handle);
}

void ChannelMusicInterface::Unload(Song& song)
{
    // The song is stopped before it is freed. Removing the map entry is left to the caller.
    backend->Stop(song.handle);
    backend->Free(song.handle);
}

bool ChannelMusicInterface::LoadMusic(int id, const std::string& path)
{
    std::scoped_lock guard(lock);
    // An id already in use is unloaded first, so a load that then fails leaves that id with
    // nothing loaded.
    if (Song* old = Find(id))
    {
        Unload(*old);
        songs.erase(id);
    }
    const std::string extension = LowerExtension(path);
    Song song;
    // These three extensions are streamed by the backend straight from the path. Any other
    // extension is read whole through the reader and opened as module music.
    if (extension == "wav" || extension == "ogg" || extension == "mp3")
    {
        song.handle = backend->OpenStream(path);
    }
    else
    {
        std::vector<uint8_t> bytes;
        // With no reader, or when the reader fails, the handle stays 0 and the load is reported as
        // failed.
        if (reader && reader(path, bytes))
        {
            song.handle = backend->OpenModule(std::move(bytes));
            song.state.isModule = true;
        }
    }
    // A handle of 0 is the backend's "nothing loaded", whichever route was taken.
    if (song.handle == 0)
    {
        return false;
    }
    songs.emplace(id, song);
    return true;
}

void ChannelMusicInterface::PlayMusic(int id, int offset, bool noLoop)
{
    std::scoped_lock guard(lock);
    if (Song* song = Find(id))
    {
        // Playing by id takes the song out of PauseAllMusic's care, so a later ResumeAllMusic will
        // not touch it.
        song->heldByPauseAll = false;
        // The song starts at its maximum with no fade. noLoop is also stored as stopWhenFaded, so
        // a later fade-out stops the song.
        song->state.volume = song->state.maxVolume;
        song->state.fadeStep = 0.0;
        song->state.stopWhenFaded = noLoop;
        Start(*song, offset, noLoop);
    }
}

void ChannelMusicInterface::StopMusic(int id)
{
    std::scoped_lock guard(lock);
    if (Song* song = Find(id))
    {
        Stop(*song);
    }
}

void ChannelMusicInterface::PauseMusic(int id)
{
    std::scoped_lock guard(lock);
    if (Song* song = Find(id))
    {
        // Clearing the mark keeps ResumeAllMusic from undoing a pause or resume asked for by id.
        song->heldByPauseAll = false;
        backend->Pause(song->handle);
    }
}

void ChannelMusicInterface::ResumeMusic(int id)
{
    std::scoped_lock guard(lock);
    if (Song* song = Find(id))
    {
        song->heldByPauseAll = false;
        backend->Resume(song->handle);
    }
}

void ChannelMusicInterface::StopAllMusic()
{
    std::scoped_lock guard(lock);
    for (auto& [id, song] : songs)
    {
        Stop(song);
    }
}

void ChannelMusicInterface::UnloadMusic(int id)
{
    std::scoped_lock guard(lock);
    if (Song* song = Find(id))
    {
        Unload(*song);
        songs.erase(id);
    }
}

void ChannelMusicInterface::UnloadAllMusic()
{
    std::scoped_lock guard(lock);
    for (auto& [id, song] : songs)
    {
        Unload(song);
    }
    songs.clear();
}

void ChannelMusicInterface::PauseAllMusic()
{
    std::scoped_lock guard(lock);
    for (auto& [id, song] : songs)
    {
        // Only songs playing at this moment are paused and marked. Songs already paused or stopped
        // stay as their owners left them.
        if (backend->IsPlaying(song.handle))
        {
            backend->Pause(song.handle);
            song.heldByPauseAll = true;
        }
    }
}

void ChannelMusicInterface::ResumeAllMusic()
{
    std::scoped_lock guard(lock);
    for (auto& [id, song] : songs)
    {
        // A marked song is resumed only if it is still paused. The mark is cleared on every song,
        // so a second ResumeAllMusic does nothing.
        if (song.heldByPauseAll && backend->IsPaused(song.handle))
        {
            backend->Resume(song.handle);
        }
        song.heldByPauseAll = false;
    }
}

void ChannelMusicInterface::FadeIn(int id, int offset, double speed, bool noLoop)
{
    std::scoped_lock guard(lock);
    if (Song* song = Find(id))
    {
        // The current volume is kept (0 after a stop), and each Update raises it by speed up to
        // the maximum. For example, from 0 with a speed of 0.25 it reaches 1.0 on the fourth
        // Update.
        song->state.fadeStep = speed;
        song->state.stopWhenFaded = noLoop;
        Start(*song, offset, noLoop);
    }
}

void ChannelMusicInterface::FadeOut(int id, bool stopWhenFaded, double speed)
{
    std::scoped_lock guard(lock);
    if (Song* song = Find(id))
    {
        // Stored as a negative step. The song keeps playing and Update lowers its volume.
        song->state.fadeStep = -speed;
        song->state.stopWhenFaded = stopWhenFaded;
    }
}

void ChannelMusicInterface::FadeOutAll(bool stopWhenFaded, double speed)
{
    std::scoped_lock guard(lock);
    for (auto& [id, song] : songs)
    {
        // Every loaded song gets the step, including songs that are stopped or not playing.
        song.state.fadeStep = -speed;
        song.state.stopWhenFaded = stopWhenFaded;
    }
}

void ChannelMusicInterface::SetSongVolume(int id, double volume)
{
    std::scoped_lock guard(lock);
    if (Song* song = Find(id))
    {
        // The stored volume is kept exactly as given. ApplyVolume clamps only the product that is
        // sent to the backend.
        song->state.volume = volume;
        ApplyVolume(*song);
    }
}

void ChannelMusicInterface::SetSongMaxVolume(int id, double volume)
{
    std::scoped_lock guard(lock);
    if (Song* song = Find(id))
    {
        song->state.maxVolume = volume;
        // This can only lower the volume: with a volume of 0.9, a new maximum of 0.6 makes it 0.6,
        // while a new maximum of 1.0 leaves it at 0.9.
        song->state.volume = std::min(song->state.volume, volume);
        ApplyVolume(*song);
    }
}

bool ChannelMusicInterface::IsPlaying(int id)
{
    std::scoped_lock guard(lock);
    const Song* song = Find(id);
    return song != nullptr && backend->IsPlaying(song->handle);
}

void ChannelMusicInterface::SetMasterVolume(double volume)
{
    std::scoped_lock guard(lock);
    // Every song's backend volume is sent again, since each one is a product with the master
    // volume.
    masterVolume = std::clamp(volume, 0.0, 1.0);
    for (const auto& [id, song] : songs)
    {
        ApplyVolume(song);
    }
}

void ChannelMusicInterface::SetMusicAmplify(int id, double amplification)
{
    std::scoped_lock guard(lock);
    if (Song* song = Find(id))
    {
        // The value is stored only; nothing in this class reads it.
        song->amplification = amplification;
    }
}

void ChannelMusicInterface::Update()
{
    std::scoped_lock guard(lock);
    for (auto& [id, song] : songs)
    {
        SongState& state = song.state;
        // Songs with no fade are skipped, and their backend volume is not resent.
        if (state.fadeStep == 0.0)
        {
            continue;
        }
        // For example, a volume of 0.9 with a step of 0.25 and a maximum of 1.0 gives 1.15. That
        // is capped at 1.0, which ends the fade.
        state.volume += state.fadeStep;
        if (state.volume > state.maxVolume)
        {
            state.volume = state.maxVolume;
            state.fadeStep = 0.0;
        }
        else if (state.volume < 0.0)
        {
            state.volume = 0.0;
            state.fadeStep = 0.0;
            // At the bottom the song stops only when asked to. Otherwise it plays on at volume 0.
            if (state.stopWhenFaded)
            {
                backend->Stop(song.handle);
            }
        }
        ApplyVolume(song);
    }
}

std::optional<ChannelMusicInterface::SongState> ChannelMusicInterface::GetSongState(int id) const
{
    std::scoped_lock guard(lock);
    // The map is searched directly because Find is not const. A copy of the state is returned.
    const auto found = songs.find(id);
    if (found == songs.end())
    {
        return std::nullopt;
    }
    return found->second.state;
}

double ChannelMusicInterface::GetMasterVolume() const
{
    std::scoped_lock guard(lock);
    return masterVolume;
}

bool ChannelMusicInterface::ReadPackagedFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    // Returns false when the file cannot be opened through the package layer or cannot be read
    // whole.
    const PakFilePtr file(PakFOpen(path.c_str(), "rb"));
    return file != nullptr && PakReadAll(file.get(), bytes);
}

} // namespace Lumo
