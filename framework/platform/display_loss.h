// The display going away under a running game: the X server ended with the desktop session.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Xlib ends the process from inside its I/O error handler when the
//   connection to the X server breaks, with status 1 and nothing saved. In
//   its place WatchDisplayLoss installs a handler that runs the work given
//   (saving what would be lost) and then ends the process at once with
//   kDisplayLostExitStatus, without running destructors: the clock thread
//   and the libraries are still in the middle of their run.
// - The work runs on the thread whose X call failed, the main thread, at
//   any point of its loop, possibly with the game lock held. It must not
//   wait for the clock thread and should not call the window system (its
//   calls return at once with nothing done).
// - Nothing happens where the program does not talk to X itself (SDL's
//   Wayland, dummy or offscreen drivers). Main thread.
#pragma once

#include <functional>

namespace Lumo
{

constexpr int kDisplayLostExitStatus = 1;

// Installs the handler when libX11 is loaded (SDL's X11 driver runs);
// returns whether it was. Replaces the work of an earlier call.
bool WatchDisplayLoss(std::function<void()> beforeEnding);
// Puts Xlib's own handler back (the work is forgotten).
void StopWatchingDisplayLoss();

} // namespace Lumo
