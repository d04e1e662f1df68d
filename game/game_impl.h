// The game object: the kernel's view of the game, its two modules and the exit question.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - The entry point makes one GameImpl before the kernel starts and destroys
//   it after the kernel has shut down. Everything the game makes through the
//   libraries is made in LoadResources and released in Unload, while the
//   libraries exist; the destructor calls no library.
// - Exactly one module is active: the start screen (id 1) or the stage
//   (id 2). A module that finishes makes the game activate the other one.
// - Every call comes on the window thread with the game lock held, except
//   the module reports, which may also come from a clock notification.
// - The attract mode: after kAttractIdleMs (or "-attractwait" seconds; 0
//   never) without a key, a click or a pointer movement on the plain start
//   screen (no dialog open), one of the shipped replays plays over it, with
//   the loop driving the clock, until a key or a click (which does nothing
//   else) or its end. The players are saved first and set aside meanwhile;
//   nothing is recorded or saved for the replay's player, the stage's music
//   stays silent and the options are not touched. However it ends, a quit
//   included, the players, the clock, the recording and the start screen
//   come back as they were.
#pragma once

#include "controls/observers.h"
#include "framework/app/command_line.h"
#include "game/game_module.h"
#include "game/replay_file.h"
#include "game/screen_mode_key.h"
#include "kernel/game_interface.h"
#include "time/time_system.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Gamespace
{

class StartMgr;
class GameMgr;
class ExitDialog;
class ReplayRecorder;

constexpr int kAttractIdleMs = 60'000;

class GameImpl : public KernelLibrary::IGame,
                 public GameModuleObserver,
                 public ControlLibrary::DialogMessageObserver,
                 public TimeLibrary::TimeObjectMessageObserver
{
  public:
    GameImpl();
    ~GameImpl() override;
    GameImpl(const GameImpl&) = delete;
    GameImpl& operator=(const GameImpl&) = delete;

    // IGame
    void AttachSysApp(KernelLibrary::ISysApp* sysApp) override;
    // The package "data.pak" in the game folder (CheckGamePackage).
    std::string FindDataProblem() override;
    void LoadResources() override;
    void Unload() override;
    void Start() override;
    void StopPlay() override;
    void GetTitle(std::string& text) override { text = title; }
    void GetVersion(std::string& text) override { text = version; }
    void GetRegistryPath(std::string& text) override { text = registryPath; }
    void OnCloseRequest() override;
    // The players (a result on screen accepted first) and the option files.
    void SaveEverything() override;
    // Losing the focus or being minimised pauses a stage in play, with its
    // pause menu shown.
    void OnWindowChange(KernelLibrary::WindowChange change) override;
    // A replay playing in the window: leads to its stage, feeds its inputs,
    // and quits a while after its result, saying how it ended.
    void AfterLoopTick() override;
    // A stage being recorded takes its pictures, when they are turned on.
    void AfterUpdate() override;
    // -play: the size the replay was recorded at.
    bool GetStartupScreenSize(int& width, int& height) override;
    // Goes to the replay recorder first: recorded, or kept away while a replay plays.
    bool OnWindowMessage(const Lumo::WindowMessage& message) override;

    // GameModuleObserver
    void OnModuleFinished(int moduleId) override;
    void OnCloseRequested() override { OnCloseRequest(); }
    void OnQuitRequested() override;
    void OnExitAsked() override;

    // DialogMessageObserver: the exit question was answered.
    void OnDialogShow(int id, bool shown) override;
    bool IsExitQuestionVisible() const;

    // TimeObjectMessageObserver: the start screen was left idle (clock
    // thread); the attract mode starts on the window thread.
    void OnTimeObjectFinish(int id) override;
    bool IsAttractModeOn() const { return attract.on; }
    // The shipped replays this game can play.
    std::size_t GetAttractReplayCount() const { return attract.replays.size(); }

    StartMgr& GetStartModule() { return *startModule; }
    GameMgr& GetStageModule() { return *stageModule; }
    ReplayRecorder& GetReplayRecorder() { return *replayRecorder; }

  private:
    void Quit();
    void StartRecordingReplays();
    // -play: the replay named on the command line replaces the players; false
    // (and the reason shown) when it cannot be played.
    bool StartPlayingReplay(const Lumo::CommandLineOptions& options);
    // -play: the resolution row of the replay it names, when it can be
    // played and was recorded at a size of the table.
    std::optional<std::uint16_t> CommandLineReplayRow() const;
    // Pauses the stage and shows the exit question; false when there is no
    // question to ask (the game then quits at once).
    bool AskBeforeQuit();

    // The attract mode (game_impl_attract.cpp).
    void LoadAttractMode();
    void UnloadAttractMode();
    // Counts the wait from now, while the start screen is up.
    void RestartIdleWait();
    void StartAttractMode();
    // Back to the start screen; quitting leaves the clock to the shut-down.
    void EndAttractMode(bool quitting);
    // A window message while a replay is shown: false keeps it from the game.
    bool TakeAttractInput(const Lumo::WindowMessage& message);
    // Any other: the player's input restarts the wait; false for the rest of
    // the press that ended a shown replay, which must not act again.
    bool NoteIdleInput(const Lumo::WindowMessage& message);
    // Enter on the start screen and the map, on the way to a replay's stage.
    void LeadToStage();
    // The replay's player becomes the only, current one, and plays it back.
    void PutReplayPlayerIn(const Replay& replay);

    KernelLibrary::ISysApp* sysApp = nullptr;
    const std::string title = "Saltmere Zadi";
    const std::string version = "1.2";
    const std::string registryPath = "Jollyvane\\SaltmereZeve";
    std::unique_ptr<StartMgr> startModule;
    std::unique_ptr<GameMgr> stageModule;
    std::unique_ptr<ExitDialog> exitDialog;
    std::unique_ptr<ReplayRecorder> replayRecorder;
    ScreenModeKey screenModeKey;
    bool loaded = false;
    bool playingReplay = false;
    int replayTicks = 0;
    int lastLeadTick = 0;
    int ticksAfterReplay = 0;
    int replayKeep = 0;
    struct Attract
    {
        std::vector<Replay> replays;
        std::size_t next = 0;
        TimeLibrary::ITimeObject* idleTimer = nullptr;
        int waitMs = kAttractIdleMs;
        bool on = false;
        // The game's own Enter on the way to the stage, not the player's.
        bool leading = false;
        // The press that ended it: its repeats, typed character and release
        // follow, and are the player's answer to the replay, not to the screen.
        int endingKey = 0;
        bool endingClick = false;
        std::uint32_t tickLimit = 0;
        bool pointerSeen = false;
        int pointerX = 0;
        int pointerY = 0;
        std::uint32_t randomBefore = 0;
    } attract;
};

} // namespace Gamespace
