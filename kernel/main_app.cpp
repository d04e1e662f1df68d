// The application object: the framework's application base bound to the game.
// SPDX-License-Identifier: MIT
#include "kernel/main_app.h"

#include "common/game_lock.h"
#include "framework/app/player_folder.h"
#include "framework/platform/platform_services.h"
#include "framework/widgets/widget_manager.h"
#include "kernel/internal/game_bridge.h"
#include "kernel/internal/startup_resolution.h"
#include "time/time_system_impl.h"

namespace KernelLibrary
{

namespace
{

// A message placed in picture pixels, moved to where the window shows that
// point, so that it takes the same path as a real one.
Lumo::WindowMessage InWindowPixels(const Lumo::WidgetManager* widgets,
                                   const Lumo::WindowMessage& message)
{
    Lumo::WindowMessage placed = message;
    if (widgets != nullptr)
    {
        const Lumo::Point point = widgets->UnmapMouse(message.x, message.y);
        placed.x = point.x;
        placed.y = point.y;
    }
    return placed;
}

} // namespace

MainApp::MainApp(IGame* game, std::unique_ptr<Lumo::Clock> clock,
                 const std::string& resolutionFolder)
    : Lumo::LumoAppBase(std::move(clock)), game(game),
      resolutionFromCaller(!resolutionFolder.empty())
{
    // Every call into the game holds the game lock, even before any clock runs.
    CommonLibrary::GameLockGuard lock;
    game->GetTitle(productName);
    game->GetVersion(productVersion);
    game->GetTitle(title);
    std::string registryPath;
    game->GetRegistryPath(registryPath);
    SetRegistryKey(registryPath);

    // Without a folder given, the player folder is known only once Init has
    // read the command line: PlayerFolderChosen reads the file then.
    if (!resolutionFolder.empty())
    {
        ReadResolution(resolutionFolder);
    }

    SetDisplayPacing(true);
    windowed = true;
    fullScreenRequested = false;
    // The game switches to full screen itself when its options say so; a
    // remembered screen mode on top of that would toggle it back.
    screenModeFromSettings = false;
}

MainApp::~MainApp()
{
    // The loop's end (LoopEnded) or KernelShutdown has taken the game out
    // while the libraries it uses still existed; this only covers an
    // application that was never run.
    RemoveGame();
    ProcessDeferredDeletions();
}

void MainApp::ReadResolution(const std::string& folder)
{
    const StartupResolution resolution = ReadStartupResolution(folder + "/resolution.opt");
    width = resolution.width;
    height = resolution.height;
}

void MainApp::PlayerFolderChosen()
{
    if (!resolutionFromCaller)
    {
        ReadResolution(Lumo::GetPlayerFolder());
    }
    CommonLibrary::GameLockGuard lock;
    int startWidth = 0;
    int startHeight = 0;
    if (game->GetStartupScreenSize(startWidth, startHeight))
    {
        width = startWidth;
        height = startHeight;
    }
}

std::string MainApp::FindDataProblem()
{
    CommonLibrary::GameLockGuard lock;
    return game->FindDataProblem();
}

void MainApp::SavePendingProgress()
{
    CommonLibrary::GameLockGuard lock;
    if (IsGameStarted())
    {
        game->SaveEverything();
    }
}

bool MainApp::IsGameStarted() const
{
    return bridge != nullptr && bridge->IsStarted();
}

void MainApp::GetScreenSize(int& screenWidth, int& screenHeight)
{
    screenWidth = width;
    screenHeight = height;
}

void MainApp::SetScreenSize(int screenWidth, int screenHeight)
{
    width = screenWidth;
    height = screenHeight;
    if (bridge != nullptr)
    {
        bridge->Resize(0, 0, width, height);
    }
}

void MainApp::SetFullScreen(bool fullScreen)
{
    fullScreenRequested = fullScreen;
    windowed = !fullScreen;
}

void MainApp::Quit()
{
    closing.store(true);
    if (CommonLibrary::IsMainThread())
    {
        CommonLibrary::GameLockGuard lock;
        CloseRequest();
    }
    else
    {
        // Only the main thread may take the game out; the loop does it at
        // its next step.
        RequestClose();
    }
}

bool MainApp::ReadRegistryValue(const std::string& name, std::uint32_t& type, void* data,
                                std::uint32_t& length)
{
    return LumoAppBase::ReadRegistryValue(name, type, data, length);
}

bool MainApp::WriteRegistryValue(const std::string& name, std::uint32_t type, const void* data,
                                 std::uint32_t length)
{
    return LumoAppBase::WriteRegistryValue(name, type, data, length);
}

bool MainApp::ReadSettingText(const std::string& name, std::string& text)
{
    ZADI_REQUIRE_MAIN_THREAD();
    return RegistryReadString(name, text);
}

bool MainApp::WriteSettingText(const std::string& name, const std::string& text)
{
    ZADI_REQUIRE_MAIN_THREAD();
    return RegistryWriteString(name, text);
}

bool MainApp::SetFullScreenMode(bool fullScreen)
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (fullScreen != LumoAppBase::IsFullScreen())
    {
        (void)SwitchScreenMode(fullScreen);
    }
    return LumoAppBase::IsFullScreen();
}

void MainApp::DispatchQueuedMessages()
{
    RunPostedWork();
    while (DispatchQueuedMessage())
    {
    }
}

void MainApp::PostPictureMessage(const Lumo::WindowMessage& message)
{
    QueueMessage(InWindowPixels(widgetManager.get(), message));
}

void MainApp::DispatchPictureMessage(const Lumo::WindowMessage& message)
{
    DispatchMessageNow(InWindowPixels(widgetManager.get(), message));
}

bool MainApp::UpdateWidgets()
{
    if (loopDrivesClock)
    {
        auto* timeSystem = static_cast<TimeLibrary::TimeSystem_impl*>(TimeLibrary::GetTimeSystem());
        // As many 5 ms ticks as the loop's own clock has moved on, a few at
        // most per update after a stall, so the replay keeps real time.
        const std::int64_t nowMs = clock->NowMs();
        if (loopClockStartMs < 0 && timeSystem != nullptr)
        {
            // The time goes on from where the clock thread left it.
            loopClockStartMs = nowMs - static_cast<std::int64_t>(timeSystem->GetTime());
        }
        constexpr int kMostTicksPerUpdate = 8;
        for (int tick = 0;
             tick < kMostTicksPerUpdate && loopDrivesClock && timeSystem != nullptr &&
             static_cast<std::int64_t>(timeSystem->GetTime()) < nowMs - loopClockStartMs;
             ++tick)
        {
            TickClockFromLoop();
        }
    }
    const bool changed = LumoAppBase::UpdateWidgets();
    if (game != nullptr && IsGameStarted())
    {
        game->AfterUpdate();
    }
    return changed;
}

void MainApp::TickClockFromLoop()
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (auto* timeSystem = static_cast<TimeLibrary::TimeSystem_impl*>(TimeLibrary::GetTimeSystem()))
    {
        timeSystem->TickAll();
    }
    if (game != nullptr && IsGameStarted())
    {
        CommonLibrary::GameLockGuard lock;
        game->AfterLoopTick();
    }
}

void MainApp::MoveClockToLoop(bool toLoop)
{
    ZADI_REQUIRE_MAIN_THREAD();
    const int move = ++clockMoves;
    if (!toLoop)
    {
        auto* timeSystem = static_cast<TimeLibrary::TimeSystem_impl*>(TimeLibrary::GetTimeSystem());
        if (loopDrivesClock && clockThreadStoppedForLoop && timeSystem != nullptr)
        {
            // Nothing waits for the new thread: it takes its first tick when
            // the caller lets the game lock go.
            (void)timeSystem->StartClock();
        }
        loopDrivesClock = false;
        clockThreadStoppedForLoop = false;
        return;
    }
    if (loopDrivesClock)
    {
        return;
    }
    // Stopping the thread waits for its tick, which may be waiting for the
    // game lock: not from here, where the caller may hold it.
    PostToMainThreadUnlocked(
        [this, move]
        {
            if (move != clockMoves || loopDrivesClock)
            {
                return;
            }
            auto* timeSystem =
                static_cast<TimeLibrary::TimeSystem_impl*>(TimeLibrary::GetTimeSystem());
            const bool threadRan = timeSystem != nullptr && timeSystem->IsClockRunning();
            if (timeSystem != nullptr)
            {
                timeSystem->StopClock();
            }
            clockThreadStoppedForLoop = threadRan;
            SetLoopDrivesClock(true);
        });
}

void MainApp::DispatchToWidgets(const Lumo::WindowMessage& message)
{
    if (game != nullptr && IsGameStarted())
    {
        Lumo::WindowMessage seen = message;
        if (widgetManager != nullptr)
        {
            const Lumo::Point point = widgetManager->MapMouse(message.x, message.y);
            seen.x = point.x;
            seen.y = point.y;
        }
        if (!game->OnWindowMessage(seen))
        {
            return;
        }
    }
    LumoAppBase::DispatchToWidgets(message);
}

void MainApp::ReplaceMusicInterface(std::unique_ptr<Lumo::MusicInterface> music)
{
    if (musicInterface == nullptr)
    {
        musicInterface = std::make_unique<Lumo::MainThreadMusic>(std::move(music));
        return;
    }
    musicInterface->SetDevice(std::move(music));
}

void MainApp::Init()
{
    LumoAppBase::Init();
    CommonLibrary::GameLockGuard lock;
    game->AttachSysApp(this);
}

void MainApp::LoadingCompleted()
{
    if (IsShuttingDown() || IsCloseRequestPending())
    {
        return;
    }
    // Joining the tree loads the game and shows its first screen, under the
    // lock: the clock already runs.
    CommonLibrary::GameLockGuard lock;
    bridge = new IGameBridge(this, game);
    bridge->Resize(0, 0, width, height);
    GetWidgetManager()->AddWidget(bridge);
}

void MainApp::RemoveGame()
{
    ZADI_REQUIRE_MAIN_THREAD();
    CommonLibrary::GameLockGuard lock;
    if (bridge == nullptr)
    {
        return;
    }
    IGameBridge* leaving = bridge;
    bridge = nullptr;
    GetWidgetManager()->RemoveWidget(leaving); // the game stops and unloads
    DeferDeletion([leaving] { delete leaving; });
}

void MainApp::CloseRequest()
{
    if (closing.load())
    {
        RemoveGame();
        Shutdown();
    }
    else
    {
        game->OnCloseRequest();
    }
}

void MainApp::LoopEnded()
{
    // Shutdown and RequestShutdown end the loop without a close request:
    // the game leaves here, while every library still exists.
    RemoveGame();
}

void MainApp::WindowActivityChanged(Lumo::WindowMessageKind kind)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (!IsGameStarted() || closing.load())
    {
        return;
    }
    switch (kind)
    {
    case Lumo::WindowMessageKind::LostFocus:
        game->OnWindowChange(WindowChange::FocusLost);
        break;
    case Lumo::WindowMessageKind::GotFocus:
        game->OnWindowChange(WindowChange::FocusGained);
        break;
    case Lumo::WindowMessageKind::Minimized:
        game->OnWindowChange(WindowChange::Minimized);
        break;
    case Lumo::WindowMessageKind::Restored:
        game->OnWindowChange(WindowChange::Restored);
        break;
    default:
        break;
    }
}

void MainApp::TerminationRequest()
{
    closing.store(true);
    CloseRequest();
}

} // namespace KernelLibrary
