// The SDL2_mixer audio backend of the music interface.
// SPDX-License-Identifier: MIT
#include "framework/platform/internal/mixer_music.h"

#include "common/game_lock.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Lumo
{

namespace
{

// Requested device format: 44100 Hz, stereo, 1024-sample buffers. The device may grant another
// format, which the constructor reads back through Mix_QuerySpec.
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSamples = 1024;
// Channels opened up front; more are added when more sounds are loaded.
constexpr int kInitialChannels = 32;

} // namespace

// Each loaded sound or module takes one slot. Its handle is the slot index plus one, so 0 can mean
// failure, and a sound's mixer channel is always its handle minus one.
struct MixerBackend::Impl
{
    struct Slot
    {
        bool used = false;
        // A used slot holds either chunk (a sound, played on its own channel) or music (a module,
        // played on the one shared music stream), and every method branches on which.
        Mix_Chunk* chunk = nullptr;
        // A view into chunk's samples starting at a play offset; owns no samples.
        Mix_Chunk* offsetChunk = nullptr;
        Mix_Music* music = nullptr;
        std::vector<uint8_t> moduleBytes; // Mix_Music reads from them while it plays
        // Kept on the mixer's 0..MIX_MAX_VOLUME scale so each Play can apply it again.
        int volume = MIX_MAX_VOLUME;
    };

    bool audioInitialised = false;
    bool deviceOpen = false;
    int channelCount = 0;
    // Bytes per sample frame, used to cut play offsets on whole frames. It stays 4 (16-bit stereo)
    // if the spec query fails.
    int frameBytes = 4;
    // 0 means no module is on the stream, since no handle is 0.
    int currentMusic = 0; // handle of the module on the music stream
    std::vector<Slot> slots;

    Slot* Get(int handle)
    {
        // Rejects 0, out-of-range handles and handles of freed slots, so every public method can
        // take any int.
        if (handle < 1 || handle > static_cast<int>(slots.size()) || !slots[handle - 1].used)
        {
            return nullptr;
        }
        return &slots[handle - 1];
    }

    int NewSlot()
    {
        // Takes the lowest free slot, so a freed handle is handed out again before the vector
        // grows.
        size_t index = 0;
        while (index < slots.size() && slots[index].used)
        {
            ++index;
        }
        if (index == slots.size())
        {
            slots.emplace_back();
        }
        // The slot's channel has the slot's index.
        if (static_cast<int>(index) >= channelCount)
        {
            // Doubling keeps reallocations rare; for example, with 32 channels, index 32 gives
            // max(64, 33) = 64 channels.
            channelCount = std::max(channelCount * 2, static_cast<int>(index) + 1);
            Mix_AllocateChannels(channelCount);
        }
        // Clears whatever a freed slot left behind before marking it used.
        slots[index] = Slot{};
        slots[index].used = true;
        return static_cast<int>(index) + 1;
    }

    void DropOffsetChunk(Slot& slot)
    {
        // Callers halt the slot's channel first (Play directly, Free through Stop), so the mixer
        // is not reading this view when it is freed.
        if (slot.offsetChunk != nullptr)
        {
            Mix_FreeChunk(slot.offsetChunk);
            slot.offsetChunk = nullptr;
        }
    }
};

MixerBackend::MixerBackend() : impl(std::make_unique<Impl>())
{
    ZADI_REQUIRE_MAIN_THREAD();
    // If the subsystem fails, both flags stay false. Every Open call then returns 0 and every
    // other call finds no slot, so the game runs silent.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        std::fprintf(stderr, "audio: no audio subsystem (%s); playing silently\n", SDL_GetError());
        return;
    }
    impl->audioInitialised = true;
    // Decoders that are missing only make their files fail to load.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_MOD);
    // When the device fails to open, audioInitialised is already true, so the destructor still
    // shuts the subsystem down.
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSamples) != 0)
    {
        std::fprintf(stderr, "audio: cannot open a device (%s); playing silently\n",
                     Mix_GetError());
        return;
    }
    impl->deviceOpen = true;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0)
    {
        // For example, signed 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame.
        impl->frameBytes = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8 * channels);
    }
    impl->channelCount = Mix_AllocateChannels(kInitialChannels);
}

MixerBackend::~MixerBackend()
{
    ZADI_REQUIRE_MAIN_THREAD();
    // Slots are freed while the device is still open, because Free halts channels and the music
    // stream first.
    for (size_t i = 0; i < impl->slots.size(); ++i)
    {
        if (impl->slots[i].used)
        {
            Free(static_cast<int>(i) + 1);
        }
    }
    if (impl->deviceOpen)
    {
        Mix_CloseAudio();
    }
    if (impl->audioInitialised)
    {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool MixerBackend::HasDevice() const
{
    return impl->deviceOpen;
}

int MixerBackend::OpenStream(const std::string& path)
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (!impl->deviceOpen)
    {
        return 0;
    }
    // The whole file is decoded into memory. A missing device or a load failure returns 0 and
    // takes no slot.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr)
    {
        return 0;
    }
    const int handle = impl->NewSlot();
    impl->slots[handle - 1].chunk = chunk;
    return handle;
}

int MixerBackend::OpenModule(std::vector<uint8_t> bytes)
{
    ZADI_REQUIRE_MAIN_THREAD();
    // An empty buffer returns 0 without touching the decoders.
    if (!impl->deviceOpen || bytes.empty())
    {
        return 0;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // A freesrc of 1 hands the RWops to the music object. The bytes it reads must then outlive the
    // music, which the move below ensures.
    Mix_Music* music = source != nullptr ? Mix_LoadMUS_RW(source, 1) : nullptr;
    if (music == nullptr)
    {
        return 0;
    }
    const int handle = impl->NewSlot();
    impl->slots[handle - 1].music = music;
    // Moving a vector keeps its buffer, so the music's source stays valid.
    impl->slots[handle - 1].moduleBytes = std::move(bytes);
    return handle;
}

void MixerBackend::Free(int handle)
{
    ZADI_REQUIRE_MAIN_THREAD();
    Impl::Slot* slot = impl->Get(handle);
    if (slot == nullptr)
    {
        return;
    }
    // Halting first means nothing still plays from the chunk or music freed below.
    Stop(handle);
    if (slot->music != nullptr)
    {
        Mix_FreeMusic(slot->music);
    }
    impl->DropOffsetChunk(*slot);
    if (slot->chunk != nullptr)
    {
        Mix_FreeChunk(slot->chunk);
    }
    *slot = Impl::Slot{};
}

void MixerBackend::Play(int handle, int offset, bool restart, bool loop)
{
    ZADI_REQUIRE_MAIN_THREAD();
    Impl::Slot* slot = impl->Get(handle);
    if (slot == nullptr)
    {
        return;
    }
    // For channels, -1 repeats forever and 0 plays once.
    const int loops = loop ? -1 : 0;
    if (slot->music != nullptr)
    {
        // Mix_PlayingMusic stays true while the stream is paused, so a paused current module is
        // resumed here rather than restarted.
        const bool isCurrent = impl->currentMusic == handle && Mix_PlayingMusic();
        if (!restart && isCurrent)
        {
            Mix_ResumeMusic();
            return;
        }
        // Starting a module replaces whatever module was on the shared stream.
        Mix_HaltMusic();
        impl->currentMusic = handle;
        Mix_VolumeMusic(slot->volume);
        // Mix_PlayMusic counts plays, not repeats: 1 plays once.
        Mix_PlayMusic(slot->music, loop ? -1 : 1);
        // For a module, offset is an order to jump to; 0 starts at the beginning.
        if (restart && offset >= 1)
        {
            Mix_ModMusicJumpToOrder(offset);
        }
        return;
    }
    const int channel = handle - 1;
    // A playing or paused sound is resumed unless restart is asked for.
    if (!restart && Mix_Playing(channel))
    {
        Mix_Resume(channel);
        return;
    }
    Mix_HaltChannel(channel);
    impl->DropOffsetChunk(*slot);
    Mix_Chunk* chunk = slot->chunk;
    if (restart && offset >= 1)
    {
        // The offset is in bytes, rounded down to a whole frame; for example, 1027 with 4-byte
        // frames starts at 1024.
        const Uint32 start = static_cast<Uint32>(offset / impl->frameBytes * impl->frameBytes);
        // An offset at or past the end plays nothing; for example, alen 4000 with offset 4001
        // starts at 4000 and returns.
        if (start >= chunk->alen)
        {
            return;
        }
        slot->offsetChunk = Mix_QuickLoad_RAW(chunk->abuf + start, chunk->alen - start);
        if (slot->offsetChunk == nullptr)
        {
            return;
        }
        chunk = slot->offsetChunk;
    }
    Mix_Volume(channel, slot->volume);
    Mix_PlayChannel(channel, chunk, loops);
}

void MixerBackend::Stop(int handle)
{
    ZADI_REQUIRE_MAIN_THREAD();
    Impl::Slot* slot = impl->Get(handle);
    if (slot == nullptr)
    {
        return;
    }
    if (slot->music != nullptr)
    {
        // Another module owning the stream is left playing.
        if (impl->currentMusic == handle)
        {
            Mix_HaltMusic();
            impl->currentMusic = 0;
        }
        return;
    }
    Mix_HaltChannel(handle - 1);
}

// Pausing and resuming act on the sound's channel, or on the music stream
// when the module is the one on it.
void MixerBackend::Pause(int handle)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ApplyToChannel(handle, Mix_PauseMusic, Mix_Pause);
}

void MixerBackend::Resume(int handle)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ApplyToChannel(handle, Mix_ResumeMusic, Mix_Resume);
}

// A sound acts on its channel. A module acts on the stream only when it is the current one, so
// pausing a module that is not on the stream does nothing.
void MixerBackend::ApplyToChannel(int handle, void (*onMusic)(), void (*onChannel)(int))
{
    Impl::Slot* slot = impl->Get(handle);
    if (slot == nullptr)
    {
        return;
    }
    if (slot->music == nullptr)
    {
        onChannel(handle - 1);
    }
    else if (impl->currentMusic == handle)
    {
        onMusic();
    }
}

bool MixerBackend::IsPlaying(int handle)
{
    ZADI_REQUIRE_MAIN_THREAD();
    Impl::Slot* slot = impl->Get(handle);
    if (slot == nullptr)
    {
        return false;
    }
    if (slot->music != nullptr)
    {
        // Playing means started and not paused; IsPaused below needs started and paused.
        return impl->currentMusic == handle && Mix_PlayingMusic() && !Mix_PausedMusic();
    }
    return Mix_Playing(handle - 1) && !Mix_Paused(handle - 1);
}

bool MixerBackend::IsPaused(int handle)
{
    ZADI_REQUIRE_MAIN_THREAD();
    Impl::Slot* slot = impl->Get(handle);
    if (slot == nullptr)
    {
        return false;
    }
    if (slot->music != nullptr)
    {
        return impl->currentMusic == handle && Mix_PlayingMusic() && Mix_PausedMusic();
    }
    return Mix_Playing(handle - 1) && Mix_Paused(handle - 1);
}

void MixerBackend::SetVolume(int handle, double volume)
{
    ZADI_REQUIRE_MAIN_THREAD();
    Impl::Slot* slot = impl->Get(handle);
    if (slot == nullptr)
    {
        return;
    }
    // The input is clamped to 0..1 and rounded onto the mixer scale; for example, 0.5 gives 64 of
    // 128.
    slot->volume = static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
    if (slot->music != nullptr)
    {
        // A module's volume is stored either way, but only pushed to the stream when it owns it.
        // Play applies it otherwise.
        if (impl->currentMusic == handle)
        {
            Mix_VolumeMusic(slot->volume);
        }
        return;
    }
    Mix_Volume(handle - 1, slot->volume);
}

std::unique_ptr<ChannelMusicInterface> CreateMixerMusicInterface()
{
    // The backend is wrapped in ChannelMusicInterface, which the rest of the game uses.
    return std::make_unique<ChannelMusicInterface>(std::make_unique<MixerBackend>());
}

} // namespace Lumo
