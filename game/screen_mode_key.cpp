// F11 (and Alt+Enter, which arrives as F11): full screen on and off from anywhere in the game.
// SPDX-License-Identifier: MIT
#include "game/screen_mode_key.h"

#include "common/game_lock.h"
#include "game/game_options.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"

namespace Gamespace
{

namespace
{

// Above every dialog and screen layer.
constexpr int kScreenModeKeyLayer = 1000000;

} // namespace

bool ToggleFullScreen()
{
    ZADI_REQUIRE_GAME_LOCK();
    KernelLibrary::ISysApp* app = KernelLibrary::GetMainApp();
    if (app == nullptr)
    {
        return GetFullScreen();
    }
    // The options keep the mode reached, so the next start and the options
    // dialog show what the player sees.
    SetFullScreen(app->SetFullScreenMode(!app->IsFullScreen()));
    // An open options dialog shows the mode reached.
    NotifyOptionObservers();
    return GetFullScreen();
}

bool ScreenModeKey::TakeKey(int keyCode)
{
    if (keyCode != kKeyFullScreen)
    {
        return false;
    }
    (void)ToggleFullScreen();
    return true;
}

int ScreenModeKey::GetKeyLayer() const
{
    return kScreenModeKeyLayer;
}

} // namespace Gamespace
