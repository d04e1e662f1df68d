// The game object: the kernel's view of the game, its two modules and the exit question.
// SPDX-License-Identifier: MIT
#include "game/game_impl.h"

#include "common/game_lock.h"
#include "controls/factory.h"
#include "framework/app/player_folder.h"
#include "framework/platform/atomic_file.h"
#include "game/catalogue.h"
#include "game/dialogs/simple_dialogs.h"
#include "game/game_data_check.h"
#include "game/game_mgr.h"
#include "game/game_options.h"
#include "game/game_random.h"
#include "game/player_list.h"
#include "game/replay_recorder.h"
#include "game/start_mgr.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"
#include "kernel/sys_app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace Gamespace
{

namespace
{

// Volume changes go to the factory, which applies them to every sound of
// their kind.
class FactoryVolumes : public IVolumeControl
{
  public:
    void SetMusicVolume(std::uint16_t percent) override
    {
        if (ControlLibrary::IFactory* factory = ControlLibrary::GetFactory())
        {
            factory->SetMusicVolume(percent);
        }
    }
    void SetEffectsVolume(std::uint16_t percent) override
    {
        if (ControlLibrary::IFactory* factory = ControlLibrary::GetFactory())
        {
            factory->SetEffectsVolume(percent);
        }
    }
};

FactoryVolumes factoryVolumes;

// The replay -play names: the file given, else the numbered one, else the
// newest recorded; refusal says why it cannot be played.
struct ReplayToPlay
{
    std::string path;
    std::optional<Replay> replay;
    std::string refusal;
};

ReplayToPlay ReadReplayToPlay(const Lumo::CommandLineOptions& options, const std::string& version)
{
    ReplayToPlay out;
    const std::string folder = Lumo::PlayerFilePath("replays");
    const int number =
        options.demoFileNumber > 0 ? options.demoFileNumber : NewestReplayNumber(folder);
    out.path =
        !options.demoFile.empty() ? options.demoFile : ReplayFilePath(folder, std::max(1, number));
    ReplayReadResult read = ReadReplayFile(out.path);
    out.refusal = read.error;
    if (read.replay.has_value() && read.replay->gameVersion != version)
    {
        out.refusal =
            "recorded by version " + read.replay->gameVersion + " of the game, this is " + version;
    }
    if (out.refusal.empty())
    {
        out.replay = std::move(read.replay);
    }
    return out;
}

} // namespace

GameImpl::GameImpl()
    : startModule(std::make_unique<StartMgr>(this)), stageModule(std::make_unique<GameMgr>(this)),
      replayRecorder(std::make_unique<ReplayRecorder>())
{
    stageModule->SetReplayRecorder(replayRecorder.get());
}

GameImpl::~GameImpl() = default;

void GameImpl::AttachSysApp(KernelLibrary::ISysApp* newSysApp)
{
    sysApp = newSysApp;
    // The application is initialising: the one moment the draws are seeded.
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    CommonLibrary::GameLockGuard lock;
    SeedRandom(static_cast<std::uint32_t>(ticks.count()));
}

std::string GameImpl::FindDataProblem()
{
    // Named in full: the message is read far from the folder it is about.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return CheckGamePackage(error ? std::string("data.pak") : (folder / "data.pak").string());
}

void GameImpl::LoadResources()
{
    // The widget tree calls in with the lock held; taking it again costs
    // nothing and keeps the rule when a caller forgets.
    CommonLibrary::GameLockGuard lock;
    ZADI_REQUIRE_MAIN_THREAD();
    if (sysApp != nullptr)
    {
        // Checked at start (FindDataProblem): a package that vanished since
        // leaves every read to fall back to the game folder.
        (void)sysApp->AddPackage("data.pak");
    }
    SetVolumeControl(&factoryVolumes);
    // Option files killed half-way through a write leave their temporaries.
    (void)Lumo::RemoveStaleTemporaryFiles(Lumo::GetPlayerFolder());
    // The player's files live in the player folder: beside the program for a
    // portable game, else the per-user folder.
    if (sysApp != nullptr)
    {
        // Beside a scaled picture the sea goes on as its deepest blue.
        sysApp->SetBarColorFromPicture("images/game_fon/ocean_1.png");
        sysApp->SetNoteFont("fonts/Sylfaen19Bold.txt");
    }
    LoadOptions(Lumo::GetPlayerFolder());
    // The same file the application sized the window from: without it the
    // game would lay out for 1024 x 768 in a 1280 x 800 window, and write the
    // player's choice back as 1024 x 768, windowed, at quit.
    LoadResolution(Lumo::GetPlayerFolder());
    // A replay played from the command line lays out as it was recorded,
    // as the application made the window (GetStartupScreenSize); its
    // player saves no options.
    if (const std::optional<std::uint16_t> row = CommandLineReplayRow())
    {
        GetGameOptions().resolutionIndex = *row;
    }
    BuildCatalogue();
    GetPlayerList().SetSaveFolder(Lumo::PlayerFilePath("save"));
    GetPlayerList().LoadPlayers();
    startModule->LoadResources();
    stageModule->LoadResources();
    replayRecorder->LoadResources(stageModule.get(), version);
    StartRecordingReplays();
    LoadAttractMode();
    exitDialog = std::make_unique<ExitDialog>(this);
    GetDialogKeys().Add(&screenModeKey);
    loaded = true;
}

void GameImpl::Unload()
{
    CommonLibrary::GameLockGuard lock;
    ZADI_REQUIRE_MAIN_THREAD();
    if (!loaded)
    {
        return;
    }
    // A replay shown over the start screen gives the players back first.
    EndAttractMode(true);
    loaded = false;
    // Progress first: whatever fails later, the players keep their stages.
    // A replay played here touches neither (its player saves nothing).
    (void)GetPlayerList().SavePlayers();
    if (!playingReplay)
    {
        (void)SaveOptionFiles(Lumo::GetPlayerFolder());
    }
    GetDialogKeys().Remove(&screenModeKey);
    exitDialog.reset();
    UnloadAttractMode();
    replayRecorder->Stop();
    replayRecorder->Unload();
    stageModule->Unload();
    startModule->Unload();
    GetPlayerList().Clear();
    SetVolumeControl(nullptr);
}

void GameImpl::SaveEverything()
{
    CommonLibrary::GameLockGuard lock;
    ZADI_REQUIRE_MAIN_THREAD();
    if (!loaded)
    {
        return;
    }
    // The real players, never a shown replay's; then, as a confirmed quit
    // does, a won stage whose result is on screen counts.
    EndAttractMode(true);
    stageModule->CompletePendingResult();
    (void)GetPlayerList().SavePlayers();
    (void)SaveOptionFiles(Lumo::GetPlayerFolder());
}

void GameImpl::Start()
{
    CommonLibrary::GameLockGuard lock;
    // The application may already run full screen (its own setting or a
    // command line): the mode changes only when it differs from the option.
    if (sysApp != nullptr && sysApp->IsFullScreen() != GetFullScreen())
    {
        (void)sysApp->SetFullScreenMode(GetFullScreen());
    }
    startModule->Activate();
    RestartIdleWait();
}

void GameImpl::StopPlay()
{
    CommonLibrary::GameLockGuard lock;
    // However the game is left (a signal, a shut-down), a result still on
    // screen counts as Ok, as it does when the exit question is answered; a
    // shown replay's result is not the player's.
    if (loaded)
    {
        EndAttractMode(true);
        stageModule->CompletePendingResult();
    }
    if (stageModule->IsActive())
    {
        stageModule->Deactivate();
    }
}

void GameImpl::OnCloseRequest()
{
    CommonLibrary::GameLockGuard lock;
    // Leaving in the middle of a stage asks first; anywhere else it quits. A
    // replay shown over the start screen is the start screen.
    EndAttractMode(true);
    if (loaded && stageModule->IsActive() && !stageModule->IsMapVisible() && AskBeforeQuit())
    {
        return;
    }
    Quit();
}

void GameImpl::OnWindowChange(KernelLibrary::WindowChange change)
{
    CommonLibrary::GameLockGuard lock;
    ZADI_REQUIRE_MAIN_THREAD();
    // A player who turned away finds the stage waiting on its pause menu,
    // whatever dialog was up; the map and the start screen have no clock to
    // stop.
    if (loaded && stageModule->IsActive() && replayRecorder->TakesLiveInput() &&
        (change == KernelLibrary::WindowChange::FocusLost ||
         change == KernelLibrary::WindowChange::Minimized))
    {
        (void)stageModule->PauseForInterruption();
    }
}

bool GameImpl::OnWindowMessage(const Lumo::WindowMessage& message)
{
    CommonLibrary::GameLockGuard lock;
    if (!loaded)
    {
        return true;
    }
    if (attract.on)
    {
        return TakeAttractInput(message);
    }
    return NoteIdleInput(message) && replayRecorder->OnInput(message);
}

void GameImpl::StartRecordingReplays()
{
    // Every stage is recorded; the newest few are kept unless the command
    // line asks for another number.
    int& keep = replayKeep;
    keep = kReplayDefaultKeep;
    if (KernelLibrary::MainApp* app = KernelLibrary::GetMainApp())
    {
        const Lumo::CommandLineOptions& options = app->GetCommandLineOptions();
        if (options.demoMode == Lumo::DemoMode::Play)
        {
            if (!StartPlayingReplay(options))
            {
                app->PostToMainThread([this] { Quit(); });
            }
            return;
        }
        if (options.demoFileCount > 0)
        {
            keep = options.demoFileCount;
        }
    }
    replayRecorder->StartRecording(Lumo::PlayerFilePath("replays"), keep);
}

bool GameImpl::StartPlayingReplay(const Lumo::CommandLineOptions& options)
{
    const ReplayToPlay toPlay = ReadReplayToPlay(options, version);
    if (!toPlay.replay.has_value())
    {
        const std::string text =
            "The replay " + toPlay.path + " cannot be played: " + toPlay.refusal;
        std::fprintf(stderr, "%s\n", text.c_str());
        if (KernelLibrary::MainApp* app = KernelLibrary::GetMainApp())
        {
            app->ShowMessage(text);
        }
        return false;
    }
    // The replay's player alone, saving nothing: the player's own saves and
    // options stay as they are.
    GetPlayerList().Clear();
    GetPlayerList().SetSavingOff(true);
    PutReplayPlayerIn(*toPlay.replay);
    playingReplay = true;
    return true;
}

std::optional<std::uint16_t> GameImpl::CommandLineReplayRow() const
{
    const KernelLibrary::MainApp* app = KernelLibrary::GetMainApp();
    if (app == nullptr || app->GetCommandLineOptions().demoMode != Lumo::DemoMode::Play)
    {
        return std::nullopt;
    }
    const ReplayToPlay toPlay = ReadReplayToPlay(app->GetCommandLineOptions(), version);
    for (std::uint16_t row = 0; toPlay.replay.has_value() && row < kResolutions.size(); ++row)
    {
        if (kResolutions[row].width == toPlay.replay->screenWidth &&
            kResolutions[row].height == toPlay.replay->screenHeight)
        {
            return row;
        }
    }
    return std::nullopt;
}

bool GameImpl::GetStartupScreenSize(int& width, int& height)
{
    ZADI_REQUIRE_GAME_LOCK();
    const std::optional<std::uint16_t> row = CommandLineReplayRow();
    if (!row.has_value())
    {
        return false;
    }
    width = kResolutions[*row].width;
    height = kResolutions[*row].height;
    return true;
}

void GameImpl::PutReplayPlayerIn(const Replay& replay)
{
    PlayerList& list = GetPlayerList();
    auto player = std::make_unique<PlayerInfo>();
    DecodePlayerRecord(replay.startRecord, *player);
    PlayerInfo& current = *player;
    if (list.AddPlayer(std::move(player)))
    {
        list.SetCurrentPlayer(current, true);
    }
    replayRecorder->StartPlayback(replay);
    replayTicks = 0;
    lastLeadTick = 0;
    ticksAfterReplay = 0;
}

void GameImpl::AfterLoopTick()
{
    CommonLibrary::GameLockGuard lock;
    if (!loaded || (!playingReplay && !attract.on))
    {
        return;
    }
    ++replayTicks;
    if (attract.on && static_cast<std::uint32_t>(replayTicks) > attract.tickLimit)
    {
        EndAttractMode(false);
        return;
    }
    ReplayRecorder& recorder = *replayRecorder;
    if (recorder.IsPlaybackDone())
    {
        constexpr int kShowResultTicks = 400; // two seconds on the result
        if (++ticksAfterReplay != kShowResultTicks)
        {
            return;
        }
        if (attract.on)
        {
            EndAttractMode(false);
            return;
        }
        const std::vector<std::string>& differences = recorder.GetDifferences();
        std::fprintf(stderr, "%s\n",
                     differences.empty() ? "The replay played back exactly."
                                         : "The replay played back differently:");
        for (const std::string& line : differences)
        {
            std::fprintf(stderr, "  %s\n", line.c_str());
        }
        Quit();
        return;
    }
    if (recorder.IsStageRunning())
    {
        recorder.FeedDueInputs();
        return;
    }
    LeadToStage();
}

void GameImpl::LeadToStage()
{
    // To the stage as a player gets there, with Enter on the start screen
    // and on the map, at a reader's pace.
    constexpr int kLeadDelayTicks = 20;
    if (replayTicks - lastLeadTick < kLeadDelayTicks)
    {
        return;
    }
    KernelLibrary::MainApp* app = KernelLibrary::GetMainApp();
    if (app != nullptr && (startModule->IsActive() || stageModule->IsMapVisible()))
    {
        lastLeadTick = replayTicks;
        Lumo::WindowMessage key;
        key.keyCode = 13;
        key.kind = Lumo::WindowMessageKind::KeyDown;
        attract.leading = true;
        app->DispatchPictureMessage(key);
        key.kind = Lumo::WindowMessageKind::KeyUp;
        app->DispatchPictureMessage(key);
        attract.leading = false;
    }
}

void GameImpl::AfterUpdate()
{
    CommonLibrary::GameLockGuard lock;
    if (loaded)
    {
        replayRecorder->OnMainLoopUpdate();
    }
}

bool GameImpl::AskBeforeQuit()
{
    if (exitDialog == nullptr)
    {
        return false;
    }
    if (!exitDialog->IsVisible())
    {
        stageModule->PauseUnlessDialog(true, true);
        exitDialog->Show(true);
    }
    return true;
}

bool GameImpl::IsExitQuestionVisible() const
{
    return exitDialog != nullptr && exitDialog->IsVisible();
}

void GameImpl::OnDialogShow(int id, bool shown)
{
    CommonLibrary::GameLockGuard lock;
    if (shown || exitDialog == nullptr || id != exitDialog->GetId())
    {
        return;
    }
    if (!exitDialog->IsConfirmed())
    {
        stageModule->PauseUnlessDialog(false, true);
        return;
    }
    // A result still on screen counts as Ok before everything is saved.
    stageModule->CompletePendingResult();
    // Quitting takes the game (this dialog included) out; not from inside
    // the dialog's own notification, but at the loop's next step.
    if (KernelLibrary::MainApp* app = KernelLibrary::GetMainApp())
    {
        app->PostToMainThread([this] { Quit(); });
    }
    else
    {
        Quit();
    }
}

void GameImpl::Quit()
{
    if (sysApp != nullptr)
    {
        sysApp->Quit();
    }
}

void GameImpl::OnModuleFinished(int moduleId)
{
    ZADI_REQUIRE_GAME_LOCK();
    // Only the active module can finish: a late or stray report from the
    // other one (a key it heard while hidden, say) would restart the screen
    // that is showing.
    if (moduleId == kStartModuleId && startModule->IsActive())
    {
        startModule->Deactivate();
        stageModule->Activate();
    }
    else if (moduleId == kStageModuleId && stageModule->IsActive())
    {
        stageModule->Deactivate();
        startModule->Activate();
    }
    RestartIdleWait();
}

void GameImpl::OnExitAsked()
{
    ZADI_REQUIRE_GAME_LOCK();
    // In full screen there is no close button: Escape is the way out. (A
    // shown replay never asks: the player's own key ends it first.)
    if (loaded && !attract.on && !AskBeforeQuit())
    {
        Quit();
    }
}

void GameImpl::OnQuitRequested()
{
    Quit();
}

} // namespace Gamespace
