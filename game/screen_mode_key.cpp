// F11 (and Alt+Enter, which arrives as F11): full screen on and off from anywhere in the game.
// SPDX-License-Identifier: MIT
#include "game/screen_mode_key.h"

#include "common/game_lock.h"
#include "controls/factory.h"
#include "game/game_options.h"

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
    ControlLibrary::IFactory* factory = ControlLibrary::GetFactory();
    if (factory == nullptr)
    {
        return GetFullScreen();
    }
    // The options keep the mode reached, so the next start and the options
    // dialog show what the player sees.
    SetFullScreen(factory->SetFullScreenMode(!factory->IsFullScreen()));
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
