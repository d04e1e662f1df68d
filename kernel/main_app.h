// The application object: the framework's application base bound to the game.
// SPDX-License-Identifier: MIT
//
// MainApp takes the game's title, version and settings path at construction
// and sizes itself from "resolution.opt" in the player folder. Once the
// framework's loading phase is over it brings the game in; a close request
// goes to the game, which quits through ISysApp::Quit, and only then does the
// game leave (StopPlay, Unload) and the loop end. SIGTERM and SIGINT take the
// quitting path at once, without asking the game.
//
// Every way out of the loop (the game's Quit, SIGTERM/SIGINT, Shutdown,
// RequestShutdown) takes the game out through RemoveGame, on the main thread
// under the game lock, while the time system and the other libraries still
// exist. Every call into the game holds the game lock.
#pragma once

#include "framework/app/lumo_app_base.h"
#include "framework/sound/music_interface.h"
#include "kernel/game_interface.h"
#include "kernel/sys_app.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace KernelLibrary
{

class IGameBridge;

class MainApp : public ISysApp, public Lumo::LumoAppBase
{
  public:
    // resolutionFolder is where "resolution.opt" is read; empty for the
    // player folder, chosen during Init.
    explicit MainApp(IGame* game, std::unique_ptr<Lumo::Clock> clock = nullptr,
                     const std::string& resolutionFolder = "");
    ~MainApp() override;

    // ISysApp
    void GetScreenSize(int& width, int& height) override;
    void SetScreenSize(int width, int height) override;
    void SetFullScreen(bool fullScreen) override;
    void Quit() override;
    bool ReadRegistryValue(const std::string& name, std::uint32_t& type, void* data,
                           std::uint32_t& length) override;
    bool WriteRegistryValue(const std::string& name, std::uint32_t type, const void* data,
                            std::uint32_t length) override;
    bool ReadSettingText(const std::string& name, std::string& text) override;
    bool WriteSettingText(const std::string& name, const std::string& text) override;
    bool SetFullScreenMode(bool fullScreen) override;
    bool IsFullScreen() const override { return LumoAppBase::IsFullScreen(); }
    bool AddPackage(const std::string& fileName) override { return AddPakFile(fileName); }
    void SetBarColorFromPicture(const std::string& path) override
    {
        LumoAppBase::SetBarColorFromPicture(path);
    }
    void SetNoteFont(const std::string& descriptorPath) override
    {
        SetNoteFontPath(descriptorPath);
    }

    // LumoAppBase
    void Init() override;
    void LoadingCompleted() override;
    void CloseRequest() override;
    void TerminationRequest() override;
    void LoopEnded() override;
    void PlayerFolderChosen() override;
    std::string FindDataProblem() override;
    // The game's SaveEverything, once it is in.
    void SavePendingProgress() override;
    // Focus and minimising reach the game, once it is in.
    void WindowActivityChanged(Lumo::WindowMessageKind kind) override;

    // Takes the bridge out of the widget tree, which makes the game stop and
    // unload; nothing when it is not in. Main thread; takes the game lock.
    void RemoveGame();

    bool IsClosing() const { return closing.load(); }

    // Headless runs (KernelOptions without the loop) feed the window's
    // messages and updates by hand through these, on the main thread.
    // Queues a message as the window would.
    void PostWindowMessage(const Lumo::WindowMessage& message) { QueueMessage(message); }
    // Queues a message whose position is in picture pixels, placed where the
    // window shows that pixel (a replay's input).
    void PostPictureMessage(const Lumo::WindowMessage& message);
    // The same dispatched at once, ahead of the queue. Main thread.
    void DispatchPictureMessage(const Lumo::WindowMessage& message);
    // The loop runs the time system's ticks itself at each update, keeping
    // real time (a replay playing at the pace it was recorded), instead of
    // the clock thread, which is then not started.
    void SetLoopDrivesClock(bool on)
    {
        loopDrivesClock = on;
        loopClockStartMs = -1;
    }
    bool IsLoopDrivingClock() const { return loopDrivesClock; }
    // Moves the clock between its thread and the loop while the game runs (a
    // replay shown at the pace it was recorded); GetTime goes on either way.
    // To the loop: the clock thread stops at the start of the loop's next
    // step, outside the game lock, and the loop ticks from then on. Back: the
    // loop stops ticking at once and the clock thread starts again when it
    // ran before. A later call overrides one still waiting. Main thread, with
    // or without the game lock.
    void MoveClockToLoop(bool toLoop);
    // One tick of the clock the loop drives: the time objects, then the
    // game's AfterLoopTick. The loop's updates run as many as real time asks;
    // headless runs call it by hand. Main thread.
    void TickClockFromLoop();
    // Reads the window system's waiting events into the queue now.
    void PollWindowEvents() { PollWindowNow(); }
    // Runs the work posted for the main thread, then dispatches every queued
    // message, one at a time, as the loop's steps do.
    void DispatchQueuedMessages();
    // Replaces the audio device behind the main-thread music queue before
    // the game loads its sounds (a recording stand-in, say). Not while sounds
    // are loaded. Window thread.
    void ReplaceMusicInterface(std::unique_ptr<Lumo::MusicInterface> music);
    bool IsGameStarted() const;
    IGameBridge* GetBridge() const { return bridge; }

  protected:
    // The game sees each message first and may keep it away from the widgets.
    void DispatchToWidgets(const Lumo::WindowMessage& message) override;
    bool UpdateWidgets() override;

  private:
    void ReadResolution(const std::string& folder);

    IGame* game;
    bool resolutionFromCaller;
    // In the widget tree from the end of loading until the close; deleted
    // only at the end of a loop step, since the game may quit from inside
    // the bridge's own notifications.
    IGameBridge* bridge = nullptr;
    std::atomic<bool> closing{false};
    bool loopDrivesClock = false;
    // The loop's clock reading at which the time system read 0.
    std::int64_t loopClockStartMs = -1;
    // Counts MoveClockToLoop calls, so that a move still waiting for its step
    // knows it was taken back.
    int clockMoves = 0;
    bool clockThreadStoppedForLoop = false;
};

} // namespace KernelLibrary
