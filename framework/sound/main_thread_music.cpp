// The music interface the application hands out: every request reaches the audio device on the
// window thread. SPDX-License-Identifier: MIT
#include "framework/sound/main_thread_music.h"

#include "common/game_lock.h"

namespace Lumo
{

namespace
{

// A stage's busiest clock pass queues a handful of requests; this many never
// needs the queue to grow.
constexpr std::size_t kReservedRequests = 64;

} // namespace

MainThreadMusic::MainThreadMusic(std::unique_ptr<MusicInterface> deviceIn)
    : device(std::move(deviceIn))
{
    // Both vectors get the same room up front. Because RunQueued swaps them, neither reallocates
    // until a burst exceeds this size.
    queued.reserve(kReservedRequests);
    running.reserve(kReservedRequests);
}

MainThreadMusic::~MainThreadMusic() = default;

void MainThreadMusic::SetDevice(std::unique_ptr<MusicInterface> newDevice)
{
    // Requests still queued are left in place and reach the new device on the next run of the
    // queue.
    ZADI_REQUIRE_MAIN_THREAD();
    device = std::move(newDevice);
}

int MainThreadMusic::RunQueued()
{
    ZADI_REQUIRE_MAIN_THREAD();
    // The atomic hint skips the lock when nothing is queued. Off the window thread the queue is
    // never run.
    if (!HasQueued() || !CommonLibrary::IsMainThread())
    {
        return 0;
    }
    {
        // Only the swap happens under the queue lock. The requests are carried out after it is
        // released, so device calls never hold the queue lock and other threads can keep queuing
        // meanwhile.
        std::scoped_lock guard(queueLock);
        running.swap(queued);
        queuedCount.store(0, std::memory_order_release);
    }
    for (const Request& request : running)
    {
        Apply(request);
    }
    const int ran = static_cast<int>(running.size());
    // clear keeps the capacity, so this vector can be swapped back in next time without
    // allocating.
    running.clear();
    return ran;
}

void MainThreadMusic::Submit(const Request& request)
{
    // From any other thread the request only joins the queue. The count is updated under the same
    // lock, so HasQueued sees it once the lock is released.
    if (!CommonLibrary::IsMainThread())
    {
        {
            std::scoped_lock guard(queueLock);
            queued.push_back(request);
            queuedCount.store(static_cast<int>(queued.size()), std::memory_order_release);
        }
        // A catch is heard within the step it happened in, not after the
        // loop's sleep.
        if (wake)
        {
            // wake is called after the queue lock is released.
            wake();
        }
        return;
    }
    (void)RunQueued();
    Apply(request);
}

void MainThreadMusic::Apply(const Request& request)
{
    // Without a device, requests are dropped.
    if (device == nullptr)
    {
        return;
    }
    MusicInterface& to = *device;
    // flag and value mean different things for each op. flag is noLoop for Play and FadeIn, and
    // stopWhenFaded for the fade-outs. value is the speed, the volume or the amplification.
    switch (request.op)
    {
    case Op::Play:
        to.PlayMusic(request.id, request.offset, request.flag);
        break;
    case Op::Stop:
        to.StopMusic(request.id);
        break;
    case Op::Pause:
        to.PauseMusic(request.id);
        break;
    case Op::Resume:
        to.ResumeMusic(request.id);
        break;
    case Op::StopAll:
        to.StopAllMusic();
        break;
    case Op::Unload:
        to.UnloadMusic(request.id);
        break;
    case Op::UnloadAll:
        to.UnloadAllMusic();
        break;
    case Op::PauseAll:
        to.PauseAllMusic();
        break;
    case Op::ResumeAll:
        to.ResumeAllMusic();
        break;
    case Op::FadeIn:
        to.FadeIn(request.id, request.offset, request.value, request.flag);
        break;
    case Op::FadeOut:
        to.FadeOut(request.id, request.flag, request.value);
        break;
    case Op::FadeOutAll:
        to.FadeOutAll(request.flag, request.value);
        break;
    case Op::SongVolume:
        to.SetSongVolume(request.id, request.value);
        break;
    case Op::SongMaxVolume:
        to.SetSongMaxVolume(request.id, request.value);
        break;
    case Op::MasterVolume:
        to.SetMasterVolume(request.value);
        break;
    case Op::Amplify:
        to.SetMusicAmplify(request.id, request.value);
        break;
    }
}

bool MainThreadMusic::LoadMusic(int id, const std::string& path)
{
    ZADI_REQUIRE_MAIN_THREAD();
    // Off the window thread, or with no device, nothing is loaded.
    if (!CommonLibrary::IsMainThread() || device == nullptr)
    {
        return false;
    }
    // An unload queued for this id must not reach the new sound.
    (void)RunQueued();
    return device->LoadMusic(id, path);
}

bool MainThreadMusic::IsPlaying(int id)
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (!CommonLibrary::IsMainThread() || device == nullptr)
    {
        return false;
    }
    (void)RunQueued();
    return device->IsPlaying(id);
}

void MainThreadMusic::Update()
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (!CommonLibrary::IsMainThread() || device == nullptr)
    {
        return;
    }
    (void)RunQueued();
    device->Update();
}

void MainThreadMusic::PlayMusic(int id, int offset, bool noLoop)
{
    Submit({Op::Play, id, offset, noLoop});
}

void MainThreadMusic::StopMusic(int id)
{
    Submit({Op::Stop, id});
}

void MainThreadMusic::PauseMusic(int id)
{
    Submit({Op::Pause, id});
}

void MainThreadMusic::ResumeMusic(int id)
{
    Submit({Op::Resume, id});
}

void MainThreadMusic::StopAllMusic()
{
    Submit({Op::StopAll});
}

void MainThreadMusic::UnloadMusic(int id)
{
    Submit({Op::Unload, id});
}

void MainThreadMusic::UnloadAllMusic()
{
    Submit({Op::UnloadAll});
}

void MainThreadMusic::PauseAllMusic()
{
    Submit({Op::PauseAll});
}

void MainThreadMusic::ResumeAllMusic()
{
    Submit({Op::ResumeAll});
}

void MainThreadMusic::FadeIn(int id, int offset, double speed, bool noLoop)
{
    // The fields are op, id, offset, flag and value, in that order. Here flag carries noLoop and
    // value carries the speed.
    Submit({Op::FadeIn, id, offset, noLoop, speed});
}

void MainThreadMusic::FadeOut(int id, bool stopWhenFaded, double speed)
{
    Submit({Op::FadeOut, id, 0, stopWhenFaded, speed});
}

void MainThreadMusic::FadeOutAll(bool stopWhenFaded, double speed)
{
    // id and offset are unused by the all-songs ops and stay 0.
    Submit({Op::FadeOutAll, 0, 0, stopWhenFaded, speed});
}

void MainThreadMusic::SetSongVolume(int id, double volume)
{
    Submit({Op::SongVolume, id, 0, false, volume});
}

void MainThreadMusic::SetSongMaxVolume(int id, double volume)
{
    Submit({Op::SongMaxVolume, id, 0, false, volume});
}

void MainThreadMusic::SetMasterVolume(double volume)
{
    Submit({Op::MasterVolume, 0, 0, false, volume});
}

void MainThreadMusic::SetMusicAmplify(int id, double amplification)
{
    Submit({Op::Amplify, id, 0, false, amplification});
}

} // namespace Lumo
