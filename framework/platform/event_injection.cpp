// Input put into the window system's queue as devices would send it, for tests and tools.
// SPDX-License-Identifier: MIT
#include "framework/platform/event_injection.h"

#include "framework/platform/internal/platform_keys.h"

#include "common/game_lock.h"

#include <SDL.h>

#include <algorithm>

namespace Lumo
{

namespace
{

// Letters and digits map by offset, since SDL's letter keycodes are the lowercase characters: 'C'
// (67) gives SDLK_a + 2, which is 'c'. Any key the game has no route back for comes out as
// SDLK_UNKNOWN.
SDL_Keycode SdlKeycodeFromVirtualKey(int virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
    {
        return SDLK_a + (virtualKey - 'A');
    }
    if (virtualKey >= '0' && virtualKey <= '9')
    {
        return SDLK_0 + (virtualKey - '0');
    }
    // SDL's F1 to F12 keycodes run in a row, so 122 gives SDLK_F1 + 10, which is F11.
    if (virtualKey >= 112 && virtualKey <= 123)
    {
        return SDLK_F1 + (virtualKey - 112);
    }
    // Every other key the game knows: the first SDL key that maps to it.
    for (SDL_Keycode candidate : {SDLK_RETURN, SDLK_ESCAPE, SDLK_LEFT, SDLK_RIGHT, SDLK_UP,
                                  SDLK_DOWN, SDLK_LALT, SDLK_SPACE, SDLK_BACKSPACE, SDLK_TAB})
    {
        // Searching through VirtualKeyFromSdlKeycode keeps injection the inverse of the reading
        // side: 18 finds SDLK_LALT. A code that no listed candidate maps to finds nothing.
        if (VirtualKeyFromSdlKeycode(candidate) == virtualKey)
        {
            return candidate;
        }
    }
    return SDLK_UNKNOWN;
}

// Buttons go out as the codes that GamePads reads back into the same PadButton. Other, and any
// value outside the enum, leaves as the X button, which reads back as Other.
Uint8 SdlButtonFromPad(PadButton button)
{
    switch (button)
    {
    case PadButton::DpadLeft:
        return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::DpadRight:
        return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case PadButton::DpadUp:
        return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::DpadDown:
        return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::A:
        return SDL_CONTROLLER_BUTTON_A;
    case PadButton::B:
        return SDL_CONTROLLER_BUTTON_B;
    case PadButton::Start:
        return SDL_CONTROLLER_BUTTON_START;
    case PadButton::Other:
        break;
    }
    return SDL_CONTROLLER_BUTTON_X;
}

bool Push(SDL_Event& event)
{
    ZADI_REQUIRE_MAIN_THREAD();
    // SDL_PushEvent gives 1 when queued, 0 when an event filter drops it and a negative value on
    // error, so only 1 counts as success.
    return SDL_PushEvent(&event) == 1;
}

} // namespace

bool InjectKey(int virtualKey, bool down, bool altHeld)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SdlKeycodeFromVirtualKey(virtualKey);
    // Only the left Alt is set, which is enough for readers that test for any Alt.
    event.key.keysym.mod = altHeld ? KMOD_LALT : KMOD_NONE;
    // An unmapped key is refused before anything is queued, because of the short-circuit.
    return event.key.keysym.sym != SDLK_UNKNOWN && Push(event);
}

bool InjectText(const std::string& utf8)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // SDL's text field is a fixed array and needs room for the terminating zero, which the zeroed
    // event already holds. Text of that size or longer is refused, not cut.
    if (utf8.size() >= sizeof event.text.text)
    {
        return false;
    }
    std::copy(utf8.begin(), utf8.end(), event.text.text);
    return Push(event);
}

bool InjectPadButton(int controllerId, PadButton button, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = controllerId;
    event.cbutton.button = SdlButtonFromPad(button);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return Push(event);
}

bool InjectPadAxis(int controllerId, PadAxis axis, int value)
{
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = controllerId;
    // LeftY and LeftX map directly; every other axis, Other included, goes out as the right
    // stick's X.
    event.caxis.axis = axis == PadAxis::LeftY   ? SDL_CONTROLLER_AXIS_LEFTY
                       : axis == PadAxis::LeftX ? SDL_CONTROLLER_AXIS_LEFTX
                                                : SDL_CONTROLLER_AXIS_RIGHTX;
    // The value becomes SDL's 16-bit axis position, so it must already lie in -32768 to 32767.
    event.caxis.value = static_cast<Sint16>(value);
    return Push(event);
}

bool InjectPadAdded(int deviceIndex)
{
    SDL_Event event{};
    event.type = SDL_CONTROLLERDEVICEADDED;
    // Arrivals carry a device index and removals an instance id, the same way GamePads::Handle
    // reads them.
    event.cdevice.which = deviceIndex;
    return Push(event);
}

bool InjectPadRemoved(int controllerId)
{
    SDL_Event event{};
    event.type = SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = controllerId;
    return Push(event);
}

bool InjectWindowChange(InjectedWindowChange change)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    switch (change)
    {
    case InjectedWindowChange::FocusLost:
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        break;
    case InjectedWindowChange::FocusGained:
        event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        break;
    case InjectedWindowChange::Minimized:
        event.window.event = SDL_WINDOWEVENT_MINIMIZED;
        break;
    case InjectedWindowChange::Restored:
        event.window.event = SDL_WINDOWEVENT_RESTORED;
        break;
    }
    return Push(event);
}

} // namespace Lumo
