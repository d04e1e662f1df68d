// The window system's events, translated once into the framework's own.
// SPDX-License-Identifier: MIT
#include "framework/platform/internal/window_events.h"

#include "framework/platform/internal/game_pads.h"
#include "framework/platform/internal/platform_keys.h"
#include "framework/platform/internal/window_presenter.h"
#include "framework/platform/platform_window.h"
#include "framework/text/translation.h"

#include "common/game_lock.h"

namespace Lumo
{

namespace
{

// Appends the characters of a UTF-8 text the fonts can draw; others have no
// key character.
void AppendCharacters(const char* utf8, std::vector<PlatformEvent>& out)
{
    // FontTextFromUtf8 drops characters the font encoding cannot show before the loop runs, so
    // each byte that remains is one font character.
    for (const char c : FontTextFromUtf8(utf8, MissingCharacter::Drop))
    {
        const auto byte = static_cast<unsigned char>(c);
        // Only printable bytes pass: codes below 0x20, 0x7F and the bytes 0x80 to 0x9F are
        // skipped. For example, 0x41 and 0xE9 pass, but 0x85 does not.
        if (byte >= 0x20 && byte != 0x7F && (byte < 0x80 || byte >= 0xA0))
        {
            // Each kept byte becomes its own KeyChar event, in the order of the text.
            PlatformEvent event;
            event.kind = PlatformEventKind::KeyChar;
            event.character = byte;
            out.push_back(event);
        }
    }
}

// Only the three buttons the framework knows are mapped. Any other SDL button returns false and
// leaves button unchanged, and Translate then drops that button event entirely.
bool ButtonFromSdl(Uint8 sdlButton, MouseButton& button)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        button = MouseButton::Left;
        return true;
    case SDL_BUTTON_RIGHT:
        button = MouseButton::Right;
        return true;
    case SDL_BUTTON_MIDDLE:
        button = MouseButton::Middle;
        return true;
    default:
        return false;
    }
}

} // namespace

// Appends zero, one or two framework events to out for one SDL event; event kinds not listed add
// nothing. The Alt+Enter flag is the only state kept between calls.
void WindowEventReader::Translate(const SDL_Event& sdlEvent, std::vector<PlatformEvent>& out)
{
    PlatformEvent event;
    switch (sdlEvent.type)
    {
    case SDL_MOUSEMOTION:
        event.kind = PlatformEventKind::MouseMove;
        event.x = sdlEvent.motion.x;
        event.y = sdlEvent.motion.y;
        out.push_back(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ButtonFromSdl(sdlEvent.button.button, event.button))
        {
            const bool down = sdlEvent.type == SDL_MOUSEBUTTONDOWN;
            event.kind =
                down ? PlatformEventKind::MouseButtonDown : PlatformEventKind::MouseButtonUp;
            event.x = sdlEvent.button.x;
            event.y = sdlEvent.button.y;
            // SDL's count of consecutive clicks is passed on, so a double click arrives as a press
            // with clicks 2.
            event.clicks = sdlEvent.button.clicks;
            out.push_back(event);
            // Capturing on a press keeps the motion and release events coming while a drag leaves
            // the window. Capture ends only once no tracked button is still held, so letting go of
            // one of two held buttons keeps it.
            if (down)
            {
                SDL_CaptureMouse(SDL_TRUE);
            }
            else if ((SDL_GetMouseState(nullptr, nullptr) &
                      (SDL_BUTTON_LMASK | SDL_BUTTON_RMASK | SDL_BUTTON_MMASK)) == 0)
            {
                SDL_CaptureMouse(SDL_FALSE);
            }
        }
        break;
    case SDL_MOUSEWHEEL:
        event.kind = PlatformEventKind::MouseWheel;
        // A flipped wheel reports y reversed, so the sign is turned back: a flipped y of 2 becomes
        // -2 notches. A purely horizontal scroll has y 0 and is dropped below.
        event.wheelNotches = sdlEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdlEvent.wheel.y
                                                                                : sdlEvent.wheel.y;
        if (event.wheelNotches != 0)
        {
            out.push_back(event);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Keys without a virtual key map to 0 and are dropped further down, after the Enter
        // handling.
        event.keyCode = VirtualKeyFromSdlKeycode(sdlEvent.key.keysym.sym);
        if (event.keyCode == kVirtualKeyEnter)
        {
            // Alt+Enter is the desktop's other full-screen key: it must
            // not also confirm whatever dialog is up.
            const bool down = sdlEvent.type == SDL_KEYDOWN;
            // The flag is set by an Enter press with Alt held. Every Enter event from then on
            // becomes F11. The release clears the flag because down is false, whether or not Alt
            // is still held. Example: Alt down, Enter down gives F11 down; Alt up; Enter up gives
            // F11 up; the next plain Enter is Enter again.
            if (down && (sdlEvent.key.keysym.mod & KMOD_ALT) != 0)
            {
                enterIsFullScreenKey = true;
            }
            if (enterIsFullScreenKey)
            {
                event.keyCode = kVirtualKeyF11;
                enterIsFullScreenKey = down;
            }
        }
        // A held full-screen or screenshot key acts once, not at the
        // keyboard's repeat rate.
        if ((event.keyCode == kVirtualKeyF11 || event.keyCode == kVirtualKeyF12) &&
            sdlEvent.key.repeat != 0)
        {
            // A repeated press of these keys produces nothing at all, neither a key event nor a
            // character.
            break;
        }
        if (event.keyCode != 0)
        {
            const bool down = sdlEvent.type == SDL_KEYDOWN;
            event.kind = down ? PlatformEventKind::KeyDown : PlatformEventKind::KeyUp;
            out.push_back(event);
            // Text input brings no characters for these keys, yet edit
            // fields expect them as characters too.
            const int code = event.keyCode;
            // Presses and their repeats also emit a KeyChar whose character is the virtual key
            // code itself, narrowed to a byte.
            if (down && (code == kVirtualKeyBackspace || code == kVirtualKeyTab ||
                         code == kVirtualKeyEnter || code == kVirtualKeyEscape))
            {
                PlatformEvent character;
                character.kind = PlatformEventKind::KeyChar;
                character.character = static_cast<unsigned char>(code);
                out.push_back(character);
            }
        }
        break;
    case SDL_TEXTINPUT:
        AppendCharacters(sdlEvent.text.text, out);
        break;
    case SDL_QUIT:
        event.kind = PlatformEventKind::CloseRequested;
        out.push_back(event);
        break;
    case SDL_WINDOWEVENT:
        // Window events not listed return without appending anything.
        switch (sdlEvent.window.event)
        {
        case SDL_WINDOWEVENT_CLOSE:
            event.kind = PlatformEventKind::CloseRequested;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            event.kind = PlatformEventKind::FocusGained;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            event.kind = PlatformEventKind::FocusLost;
            break;
        case SDL_WINDOWEVENT_ENTER:
            event.kind = PlatformEventKind::MouseEntered;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            event.kind = PlatformEventKind::MouseLeft;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            event.kind = PlatformEventKind::Minimized;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            event.kind = PlatformEventKind::Restored;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            event.kind = PlatformEventKind::Exposed;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // A size change and a move to another display both report the same DisplayChanged event.
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            event.kind = PlatformEventKind::DisplayChanged;
            break;
        default:
            return;
        }
        out.push_back(event);
        break;
    // A lost render target or device is reported as Exposed, the same event a window uncovering
    // gives.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        event.kind = PlatformEventKind::Exposed;
        out.push_back(event);
        break;
    default:
        break;
    }
}

// Drains every queued event in one call. nowMs is passed to the pad code for its timing.
void PlatformWindow::PollEvents(std::vector<PlatformEvent>& out, std::int64_t nowMs)
{
    ZADI_REQUIRE_MAIN_THREAD();
    // One pump reads what the window system has; SDL_PollEvent would pump
    // again for every event taken, each time asking the X server anew.
    SDL_PumpEvents();
    SDL_Event sdlEvent;
    while (SDL_PeepEvents(&sdlEvent, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
    {
        // The presenter learns of the resize before translation; the same event is still
        // translated into DisplayChanged afterwards.
        if (sdlEvent.type == SDL_WINDOWEVENT &&
            sdlEvent.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            // SDL makes the window's surface anew on its next use.
            presenter->WindowResized();
        }
        // The pad handler sees each event first. Only events it returns false for reach the window
        // translator.
        if (!pads->Handle(sdlEvent, nowMs, out))
        {
            eventReader->Translate(sdlEvent, out);
        }
    }
    // Pad repeats are added after the queue is empty. This runs even when no event arrived.
    pads->Repeat(nowMs, out);
}

} // namespace Lumo
