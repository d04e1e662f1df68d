// F11 (and Alt+Enter, which arrives as F11): full screen on and off from anywhere in the game.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Registered with the dialog key router above every dialog, so the key
//   switches the screen whatever is shown and nothing beneath acts on it.
// - The switch goes the way the options dialog's does: ask the factory for
//   the other mode and keep, in the options, the mode the window is in
//   afterwards (a refused switch changes nothing).
// - Main thread, game lock held (keys come from the factory's input routing).
#pragma once

#include "game/dialogs/dialog_keys.h"

namespace Gamespace
{

constexpr int kKeyFullScreen = 122; // F11

class ScreenModeKey final : public IDialogKeyTarget
{
  public:
    bool TakeKey(int keyCode) override;
    int GetKeyLayer() const override;
};

// Switches between windowed and full screen; returns whether the screen is
// full screen afterwards. Without a factory nothing changes.
bool ToggleFullScreen();

} // namespace Gamespace
