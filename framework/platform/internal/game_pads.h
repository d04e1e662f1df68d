// The game controllers the platform window reads: opened as they are plugged in.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Optional: a system without the controller subsystem plays without pads,
//   and every call here is then harmless.
// - Buttons and the left stick become the keys they stand for (pad_keys.h);
//   whatever was held on a pad that goes away is let go.
// - Main thread only, as the window that owns it.
#pragma once

#include "framework/platform/pad_keys.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

namespace Lumo
{

class GamePads
{
  public:
    GamePads() = default;
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // Starts SDL's controller subsystem; false (and no pads) when it cannot.
    bool Start();
    // Closes every pad and ends the subsystem (done by the destructor too).
    void Stop();

    // Handles one controller event (device added or removed, button, axis);
    // false for any other event, which is left to the caller.
    bool Handle(const SDL_Event& event, std::int64_t nowMs, std::vector<PlatformEvent>& out);
    // The repeats of held directions due at nowMs.
    void Repeat(std::int64_t nowMs, std::vector<PlatformEvent>& out);

    int GetOpenCount() const { return static_cast<int>(controllers.size()); }

  private:
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id, std::vector<PlatformEvent>& out);

    bool started = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    PadKeys padKeys;
};

} // namespace Lumo
