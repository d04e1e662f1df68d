// The window system's events, translated once into the framework's own.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Keys arrive as the framework's virtual keys; text as Latin-1 characters
//   (others have no key character); Alt+Enter as F11, the full-screen key,
//   never as Enter, and a held F11 switches once.
// - Controller events are not this reader's: game_pads.h takes them.
// - Main thread only, as the window that owns it.
#pragma once

#include "framework/platform/platform_events.h"

#include <SDL.h>

#include <vector>

namespace Lumo
{

class WindowEventReader
{
  public:
    // Appends what one SDL event means to out (often nothing).
    void Translate(const SDL_Event& sdlEvent, std::vector<PlatformEvent>& out);

  private:
    // Enter went down with Alt held: its release is the full-screen key's too.
    bool enterIsFullScreenKey = false;
};

} // namespace Lumo
