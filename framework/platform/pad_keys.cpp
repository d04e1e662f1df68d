// Game-controller input turned into the keys the keyboard sends for the same actions.
// SPDX-License-Identifier: MIT
#include "framework/platform/pad_keys.h"

#include "framework/platform/internal/platform_keys.h"

namespace Lumo
{

namespace
{

constexpr int kVirtualKeyLeft = 37;
constexpr int kVirtualKeyUp = 38;
constexpr int kVirtualKeyRight = 39;
constexpr int kVirtualKeyDown = 40;
constexpr int kVirtualKeyP = 80;

// The arrow key of each direction source, in the order of PadKeys::Source.
constexpr int kDirectionKeys[] = {kVirtualKeyLeft, kVirtualKeyRight, kVirtualKeyUp,
                                  kVirtualKeyDown, kVirtualKeyLeft,  kVirtualKeyRight,
                                  kVirtualKeyUp,   kVirtualKeyDown};

void AppendKey(PlatformEventKind kind, int keyCode, std::vector<PlatformEvent>& out)
{
    PlatformEvent event;
    event.kind = kind;
    event.keyCode = keyCode;
    out.push_back(event);
}

} // namespace

void PadKeys::Button(PadButton button, bool down, std::int64_t nowMs,
                     std::vector<PlatformEvent>& out)
{
    switch (button)
    {
    case PadButton::DpadLeft:
    case PadButton::DpadRight:
    case PadButton::DpadUp:
    case PadButton::DpadDown:
    {
        const int source =
            kPadLeft + (static_cast<int>(button) - static_cast<int>(PadButton::DpadLeft));
        if (down)
        {
            Press(source, nowMs, out);
        }
        else
        {
            Release(source, out);
        }
        return;
    }
    case PadButton::A:
    case PadButton::B:
    {
        // As from the keyboard: the key, and for a press its character,
        // which edit fields take.
        const int code = button == PadButton::A ? kVirtualKeyEnter : kVirtualKeyEscape;
        AppendKey(down ? PlatformEventKind::KeyDown : PlatformEventKind::KeyUp, code, out);
        if (down)
        {
            PlatformEvent character;
            character.kind = PlatformEventKind::KeyChar;
            character.character = static_cast<unsigned char>(code);
            out.push_back(character);
        }
        return;
    }
    case PadButton::Start:
        AppendKey(down ? PlatformEventKind::KeyDown : PlatformEventKind::KeyUp, kVirtualKeyP, out);
        return;
    case PadButton::Other:
        return;
    }
}

void PadKeys::Axis(PadAxis axis, int value, std::int64_t nowMs, std::vector<PlatformEvent>& out)
{
    switch (axis)
    {
    case PadAxis::LeftX:
        StickAxis(kStickLeft, kStickRight, value, nowMs, out);
        return;
    case PadAxis::LeftY:
        // Down the stick is positive, as on the screen.
        StickAxis(kStickUp, kStickDown, value, nowMs, out);
        return;
    case PadAxis::Other:
        return;
    }
}

void PadKeys::StickAxis(int negative, int positive, int value, std::int64_t nowMs,
                        std::vector<PlatformEvent>& out)
{
    const bool pushedNegative = value <= -kPushedAt;
    const bool pushedPositive = value >= kPushedAt;
    const bool resting = value > -kReleasedBelow && value < kReleasedBelow;
    // Swinging straight across lets the old side go before the new one counts.
    if (held[negative].down && (resting || pushedPositive))
    {
        Release(negative, out);
    }
    if (held[positive].down && (resting || pushedNegative))
    {
        Release(positive, out);
    }
    if (pushedNegative && !held[negative].down)
    {
        Press(negative, nowMs, out);
    }
    if (pushedPositive && !held[positive].down)
    {
        Press(positive, nowMs, out);
    }
}

void PadKeys::Press(int source, std::int64_t nowMs, std::vector<PlatformEvent>& out)
{
    if (held[source].down)
    {
        return;
    }
    held[source].down = true;
    held[source].nextRepeatMs = nowMs + kRepeatDelayMs;
    AppendKey(PlatformEventKind::KeyDown, kDirectionKeys[source], out);
}

void PadKeys::Release(int source, std::vector<PlatformEvent>& out)
{
    if (!held[source].down)
    {
        return;
    }
    held[source].down = false;
    AppendKey(PlatformEventKind::KeyUp, kDirectionKeys[source], out);
}

void PadKeys::Repeat(std::int64_t nowMs, std::vector<PlatformEvent>& out)
{
    for (int source = 0; source < kSourceCount; ++source)
    {
        Held& direction = held[source];
        // One repeat per poll at most: a loop that stalled does not make the
        // basket jump several lanes at once.
        if (direction.down && nowMs >= direction.nextRepeatMs)
        {
            direction.nextRepeatMs = nowMs + kRepeatIntervalMs;
            AppendKey(PlatformEventKind::KeyDown, kDirectionKeys[source], out);
        }
    }
}

void PadKeys::ReleaseAll(std::vector<PlatformEvent>& out)
{
    for (int source = 0; source < kSourceCount; ++source)
    {
        Release(source, out);
    }
}

} // namespace Lumo
