// The game object's attract mode: a shipped replay shown over the idle start screen.
// SPDX-License-Identifier: MIT
#include "game/game_impl.h"

#include "common/game_lock.h"
#include "framework/app/player_folder.h"
#include "game/attract_replays.h"
#include "game/game_mgr.h"
#include "game/game_options.h"
#include "game/game_random.h"
#include "game/player_list.h"
#include "game/replay_recorder.h"
#include "game/start_mgr.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"

#include <cstdio>
#include <cstdlib>

namespace Gamespace
{

namespace
{

using Kind = Lumo::WindowMessageKind;

// A nudge of the pointer this far (picture pixels) wakes the start screen; a
// table knocked in passing does not.
constexpr int kPointerWakeDistance = 16;
// A replay that has not ended this long after its recorded end (a stage it
// never reached, say) gives the start screen back.
constexpr std::uint32_t kOverrunTicks = 30 * 200;

bool IsPlayerInput(const Lumo::WindowMessage& message)
{
    switch (message.kind)
    {
    case Kind::MouseMove:
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseWheel:
    case Kind::KeyDown:
    case Kind::KeyUp:
    case Kind::KeyChar:
        return true;
    default:
        return false;
    }
}

} // namespace

void GameImpl::LoadAttractMode()
{
    ZADI_REQUIRE_MAIN_THREAD();
    attract.waitMs = kAttractIdleMs;
    if (KernelLibrary::MainApp* app = KernelLibrary::GetMainApp())
    {
        // A kiosk may want it sooner, a player never.
        const int seconds = app->GetCommandLineOptions().attractWaitSeconds;
        if (seconds >= 0)
        {
            attract.waitMs = seconds * 1000;
        }
    }
    if (playingReplay || attract.waitMs == 0)
    {
        return;
    }
    // The layout's size: a window scaled to the desktop plays the same stage.
    const Resolution screen = GetResolution();
    ShippedReplays shipped = LoadShippedReplays(version, screen.width, screen.height);
    for (const std::string& refusal : shipped.refusals)
    {
        std::fprintf(stderr, "%s\n", refusal.c_str());
    }
    attract.replays = std::move(shipped.replays);
    attract.next = 0;
    if (attract.replays.empty())
    {
        std::fprintf(stderr, "No shipped replay can be shown: the start screen stays as it is.\n");
        return;
    }
    if (TimeLibrary::ITimeSystem* time = TimeLibrary::GetTimeSystem())
    {
        attract.idleTimer = time->CreateTimeObject(this, attract.waitMs, attract.waitMs);
    }
}

void GameImpl::UnloadAttractMode()
{
    ZADI_REQUIRE_GAME_LOCK();
    if (TimeLibrary::ITimeSystem* time = TimeLibrary::GetTimeSystem())
    {
        time->ReleaseTimeObject(attract.idleTimer);
    }
    attract.idleTimer = nullptr;
    attract.replays.clear();
}

void GameImpl::RestartIdleWait()
{
    ZADI_REQUIRE_GAME_LOCK();
    if (attract.idleTimer == nullptr)
    {
        return;
    }
    attract.idleTimer->Stop();
    if (loaded && !attract.on && startModule->IsActive())
    {
        (void)attract.idleTimer->Start(false, 0);
    }
}

void GameImpl::OnTimeObjectFinish(int id)
{
    // The clock thread: the players' files and the clock are the window
    // thread's to touch.
    if (attract.idleTimer == nullptr || id != attract.idleTimer->GetId())
    {
        return;
    }
    if (KernelLibrary::MainApp* app = KernelLibrary::GetMainApp())
    {
        app->PostToMainThread([this] { StartAttractMode(); });
    }
}

void GameImpl::StartAttractMode()
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    KernelLibrary::MainApp* app = KernelLibrary::GetMainApp();
    if (!loaded || attract.on || playingReplay || attract.replays.empty() || app == nullptr ||
        app->IsClosing())
    {
        return;
    }
    // Only the start screen left alone idles: an open dialog is a player
    // in the middle of something.
    if (!startModule->IsPlain() || IsExitQuestionVisible())
    {
        RestartIdleWait();
        return;
    }
    PlayerList& list = GetPlayerList();
    // Whatever becomes of the run from here, the players' progress is on
    // disk; a disk that takes nothing gets no replay on top of it.
    if (!list.SavePlayers())
    {
        RestartIdleWait();
        return;
    }
    const Replay& replay = attract.replays[attract.next % attract.replays.size()];
    attract.next = (attract.next + 1) % attract.replays.size();
    attract.on = true;
    attract.leading = false;
    attract.pointerSeen = false;
    attract.tickLimit = replay.end.tick + kOverrunTicks;
    attract.idleTimer->Stop();
    attract.randomBefore = GetRandomState();
    list.SetAside();
    // Playing back records nothing: the player's own replays stay.
    PutReplayPlayerIn(replay);
    stageModule->SetMusicOn(false);
    // Each input must land after exactly the tick it followed.
    app->MoveClockToLoop(true);
}

void GameImpl::EndAttractMode(bool quitting)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    if (!attract.on)
    {
        return;
    }
    attract.on = false;
    attract.leading = false;
    // The stage is left without a result; the replay's player saved nothing.
    replayRecorder->Stop();
    stageModule->Leave();
    GetPlayerList().BringBack();
    SeedRandom(attract.randomBefore);
    stageModule->SetMusicOn(true);
    replayRecorder->StartRecording(Lumo::PlayerFilePath("replays"), replayKeep);
    if (KernelLibrary::MainApp* app = KernelLibrary::GetMainApp())
    {
        app->MoveClockToLoop(false);
    }
    if (quitting)
    {
        return;
    }
    if (!startModule->IsActive())
    {
        startModule->Activate();
    }
    RestartIdleWait();
}

bool GameImpl::TakeAttractInput(const Lumo::WindowMessage& message)
{
    if (attract.leading)
    {
        // The way to the stage is not the stage's: the Enter that opens it
        // from the map is let up in full, as a player's would be, and not
        // recorded (a dialog opened under a held key would wait for it).
        return true;
    }
    if (replayRecorder->IsFeeding() || !IsPlayerInput(message))
    {
        // The replay's own input, or news of the window.
        return replayRecorder->OnInput(message);
    }
    switch (message.kind)
    {
    case Kind::KeyDown:
    case Kind::MouseDown:
    case Kind::MouseWheel:
        EndAttractMode(false);
        attract.endingKey = message.kind == Kind::KeyDown ? message.keyCode : 0;
        attract.endingClick = message.kind == Kind::MouseDown;
        return false;
    case Kind::MouseMove:
        if (!attract.pointerSeen)
        {
            attract.pointerSeen = true;
            attract.pointerX = message.x;
            attract.pointerY = message.y;
            return false;
        }
        if (std::abs(message.x - attract.pointerX) < kPointerWakeDistance &&
            std::abs(message.y - attract.pointerY) < kPointerWakeDistance)
        {
            return false;
        }
        // The start screen comes back under the pointer, which may rest on
        // whatever it likes there.
        EndAttractMode(false);
        return replayRecorder->OnInput(message);
    default:
        // The rest of a press made before the replay began.
        return false;
    }
}

bool GameImpl::NoteIdleInput(const Lumo::WindowMessage& message)
{
    if (message.kind == Kind::LostFocus)
    {
        // Its release went to another window: the next press is a new one.
        attract.endingKey = 0;
        attract.endingClick = false;
    }
    if (!IsPlayerInput(message))
    {
        return true;
    }
    RestartIdleWait();
    const bool isKey = message.kind == Kind::KeyDown || message.kind == Kind::KeyUp ||
                       message.kind == Kind::KeyChar;
    if (attract.endingKey != 0 && isKey)
    {
        // Its repeats while held and its character are still the answer to
        // the replay; another key is news.
        if (message.kind == Kind::KeyDown && message.keyCode != attract.endingKey)
        {
            attract.endingKey = 0;
            return true;
        }
        if (message.kind == Kind::KeyUp && message.keyCode == attract.endingKey)
        {
            attract.endingKey = 0;
        }
        return false;
    }
    if (attract.endingClick && (message.kind == Kind::MouseUp || message.kind == Kind::MouseDown))
    {
        attract.endingClick = false;
        return message.kind == Kind::MouseDown;
    }
    return true;
}

} // namespace Gamespace
