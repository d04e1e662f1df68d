// Game-controller input turned into the keys the keyboard sends for the same actions.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Free of SDL: the platform window feeds it buttons and stick positions as
//   they arrive, and asks for the repeats due at each poll. Times are the
//   caller's milliseconds, so the repeats can be stepped by hand.
// - The d-pad and the left stick are the arrow keys; A is Enter, B is
//   Escape, Start is P (the pause key). A held direction repeats like a held
//   key: once at the press, again after a delay, then at a steady rate. The
//   stick counts as pushed only past a dead zone and as let go only well
//   inside it, so a stick resting near the edge never flickers.
// - Main thread only, as the platform window that owns it.
#pragma once

#include "framework/platform/platform_events.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Lumo
{

enum class PadButton
{
    DpadLeft,
    DpadRight,
    DpadUp,
    DpadDown,
    A,
    B,
    Start,
    Other,
};

enum class PadAxis
{
    LeftX,
    LeftY,
    Other,
};

class PadKeys
{
  public:
    // Stick positions run from -32768 to 32767.
    static constexpr int kPushedAt = 16000;
    static constexpr int kReleasedBelow = 10000;
    static constexpr std::int64_t kRepeatDelayMs = 350;
    static constexpr std::int64_t kRepeatIntervalMs = 120;

    // Appends the key events a button press or release stands for.
    void Button(PadButton button, bool down, std::int64_t nowMs, std::vector<PlatformEvent>& out);
    // Appends the key events a new stick position stands for.
    void Axis(PadAxis axis, int value, std::int64_t nowMs, std::vector<PlatformEvent>& out);
    // Appends a key down for every held direction whose repeat is due.
    void Repeat(std::int64_t nowMs, std::vector<PlatformEvent>& out);
    // A controller went away: every held key is let go.
    void ReleaseAll(std::vector<PlatformEvent>& out);

  private:
    // The d-pad's four directions, then the stick's.
    enum Source
    {
        kPadLeft,
        kPadRight,
        kPadUp,
        kPadDown,
        kStickLeft,
        kStickRight,
        kStickUp,
        kStickDown,
        kSourceCount
    };

    struct Held
    {
        bool down = false;
        std::int64_t nextRepeatMs = 0;
    };

    void Press(int source, std::int64_t nowMs, std::vector<PlatformEvent>& out);
    void Release(int source, std::vector<PlatformEvent>& out);
    void StickAxis(int negative, int positive, int value, std::int64_t nowMs,
                   std::vector<PlatformEvent>& out);

    std::array<Held, kSourceCount> held{};
};

} // namespace Lumo
