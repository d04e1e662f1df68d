// The music interface the application hands out: every request reaches the audio device on the
// window thread. SPDX-License-Identifier: MIT
//
// Rules of the module:
// - The device (the mixer, or a stand-in) is only ever called on the window
//   thread: SDL_mixer takes SDL's audio lock and may read the disk, and a
//   clock notification holding the game lock must wait for neither.
// - Requests that change what plays (play, stop, pause, resume, fades,
//   volumes, unloading) may come from any thread. From another thread they
//   are queued and carried out, in the order they came, when the window
//   thread next runs the queue: at the start of every loop step
//   (RunQueued), and before any request the window thread makes itself, so
//   that a pause made there is never overtaken by a play queued earlier.
//   Each request queued also wakes a sleeping loop (SetWake), so a catch is
//   heard within a loop step rather than after the loop's sleep.
// - Loading and the query (LoadMusic, IsPlaying) belong to the window thread
//   (sound files are loaded when a module loads); asserted. From another
//   thread LoadMusic loads nothing and returns false, IsPlaying is false.
// - The queue's lock is the innermost of all. Queuing allocates nothing once
//   the queue has held its largest burst.
#pragma once

#include "framework/sound/music_interface.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Lumo
{

class MainThreadMusic : public MusicInterface
{
  public:
    // A null device plays nothing.
    explicit MainThreadMusic(std::unique_ptr<MusicInterface> device);
    ~MainThreadMusic() override;
    MainThreadMusic(const MainThreadMusic&) = delete;
    MainThreadMusic& operator=(const MainThreadMusic&) = delete;

    // Puts another device in place (tests record what reaches it); requests
    // still queued go to the new one. Window thread.
    void SetDevice(std::unique_ptr<MusicInterface> device);

    // Called (off the window thread) after each request queued, so that a
    // sleeping loop wakes up for it. Set before other threads start.
    void SetWake(std::function<void()> wakeLoop) { wake = std::move(wakeLoop); }

    // Carries out the queued requests in order; returns how many ran.
    // Window thread; the loop calls it at the start of every step.
    int RunQueued();
    // Any thread; only a hint while others queue.
    bool HasQueued() const { return queuedCount.load(std::memory_order_acquire) > 0; }

    bool LoadMusic(int id, const std::string& path) override;
    void PlayMusic(int id, int offset = 0, bool noLoop = false) override;
    void StopMusic(int id) override;
    void PauseMusic(int id) override;
    void ResumeMusic(int id) override;
    void StopAllMusic() override;
    void UnloadMusic(int id) override;
    void UnloadAllMusic() override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    void FadeIn(int id, int offset, double speed, bool noLoop) override;
    void FadeOut(int id, bool stopWhenFaded, double speed) override;
    void FadeOutAll(bool stopWhenFaded, double speed) override;
    void SetSongVolume(int id, double volume) override;
    void SetSongMaxVolume(int id, double volume) override;
    bool IsPlaying(int id) override;
    void SetMasterVolume(double volume) override;
    void SetMusicAmplify(int id, double amplification) override;
    // Window thread: runs the queue, then the device's fades.
    void Update() override;

  private:
    enum class Op : std::uint8_t
    {
        Play,
        Stop,
        Pause,
        Resume,
        StopAll,
        Unload,
        UnloadAll,
        PauseAll,
        ResumeAll,
        FadeIn,
        FadeOut,
        FadeOutAll,
        SongVolume,
        SongMaxVolume,
        MasterVolume,
        Amplify,
    };
    struct Request
    {
        Op op;
        int id = 0;
        int offset = 0;
        bool flag = false;
        double value = 0.0;
    };

    // Queues the request off the window thread; on it, runs the queue and
    // then the request.
    void Submit(const Request& request);
    void Apply(const Request& request);

    std::unique_ptr<MusicInterface> device;
    std::function<void()> wake;
    std::mutex queueLock;
    std::vector<Request> queued;
    // Swapped with queued, so that both keep their capacity.
    std::vector<Request> running;
    std::atomic<int> queuedCount{0};
};

} // namespace Lumo
