// The application's own queue of window messages.
// SPDX-License-Identifier: MIT
#include "framework/app/window_message.h"

namespace Lumo
{

// Resets the message, copies the event's position, then sets the kind and the fields that kind
// uses. A false result means nothing is queued: that covers the two kinds at the end of the switch
// and any kind the switch does not name.
bool TranslatePlatformEvent(const PlatformEvent& event, WindowMessage& message)
{
    // The caller may reuse one message, so the reset matters: a KeyDown that follows a wheel event
    // must not keep the old wheelDelta or clickCount.
    message = WindowMessage{};
    message.x = event.x;
    message.y = event.y;
    switch (event.kind)
    {
    case PlatformEventKind::MouseMove:
        message.kind = WindowMessageKind::MouseMove;
        return true;
    case PlatformEventKind::MouseButtonDown:
    case PlatformEventKind::MouseButtonUp:
    {
        // down is worked out once so that the kind and the click rule below agree.
        const bool down = event.kind == PlatformEventKind::MouseButtonDown;
        message.kind = down ? WindowMessageKind::MouseDown : WindowMessageKind::MouseUp;
        // Every second click of a run is a double click, as on the desktop
        // the game was made for; releases carry no click count.
        const int clicks = down && event.clicks > 0 && event.clicks % 2 == 0 ? 2 : 1;
        // Traced through clicks above: a press with a run count of 1 or 3 gives 1, a count of 2 or
        // 4 gives 2, and any release gives 1. Right negates it (-1, -2), middle reports 3 whatever
        // the count, and a button outside these three leaves clickCount at 0.
        switch (event.button)
        {
        case MouseButton::Left:
            message.clickCount = clicks;
            break;
        case MouseButton::Right:
            message.clickCount = -clicks;
            break;
        case MouseButton::Middle:
            message.clickCount = 3;
            break;
        }
        return true;
    }
    case PlatformEventKind::MouseWheel:
        message.kind = WindowMessageKind::MouseWheel;
        // Notches are copied as they come, with no scaling and no clamping.
        message.wheelDelta = event.wheelNotches;
        return true;
    case PlatformEventKind::MouseLeft:
        message.kind = WindowMessageKind::MouseExit;
        return true;
    case PlatformEventKind::KeyDown:
        message.kind = WindowMessageKind::KeyDown;
        message.keyCode = event.keyCode;
        return true;
    case PlatformEventKind::KeyUp:
        message.kind = WindowMessageKind::KeyUp;
        message.keyCode = event.keyCode;
        return true;
    case PlatformEventKind::KeyChar:
        message.kind = WindowMessageKind::KeyChar;
        message.character = event.character;
        return true;
    case PlatformEventKind::FocusGained:
        message.kind = WindowMessageKind::GotFocus;
        return true;
    case PlatformEventKind::FocusLost:
        message.kind = WindowMessageKind::LostFocus;
        return true;
    case PlatformEventKind::Minimized:
        message.kind = WindowMessageKind::Minimized;
        return true;
    case PlatformEventKind::Restored:
        message.kind = WindowMessageKind::Restored;
        return true;
    case PlatformEventKind::Exposed:
        message.kind = WindowMessageKind::Exposed;
        return true;
    case PlatformEventKind::DisplayChanged:
        message.kind = WindowMessageKind::DisplayChanged;
        return true;
    case PlatformEventKind::MouseEntered: // the next mouse message says so
    case PlatformEventKind::CloseRequested:
        return false;
    }
    return false;
}

} // namespace Lumo
