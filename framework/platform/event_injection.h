// Input put into the window system's queue as devices would send it, for tests and tools.
// SPDX-License-Identifier: MIT
//
// Each call queues one event in SDL's own queue; the next PollEvents of the
// platform window reads it like one from a real device, through the same
// translation. Video must be started (PlatformWindow::InitVideo). Main
// thread. Every call returns false when SDL refuses the event.
#pragma once

#include "framework/platform/pad_keys.h"

#include <string>

namespace Lumo
{

// A key by its virtual-key code (letters, digits, F1-F12, Enter, Escape,
// arrows, Alt); altHeld as if an Alt key were held with it.
[[nodiscard]] bool InjectKey(int virtualKey, bool down, bool altHeld = false);
// Text as the desktop's input method sends it, UTF-8, at most 31 bytes.
[[nodiscard]] bool InjectText(const std::string& utf8);
[[nodiscard]] bool InjectPadButton(int controllerId, PadButton button, bool down);
[[nodiscard]] bool InjectPadAxis(int controllerId, PadAxis axis, int value);
// A controller plugged in (deviceIndex) or pulled out (controllerId).
[[nodiscard]] bool InjectPadAdded(int deviceIndex);
[[nodiscard]] bool InjectPadRemoved(int controllerId);

enum class InjectedWindowChange
{
    FocusLost,
    FocusGained,
    Minimized,
    Restored,
};
[[nodiscard]] bool InjectWindowChange(InjectedWindowChange change);

} // namespace Lumo
