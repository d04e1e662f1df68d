// Replay files: one stage's inputs, stamped with clock ticks, and how the stage ended.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - A replay holds what a stage needs to be played again exactly: the
//   generator's state and the player's record when the stage started, then
//   every window message the game received, each stamped with the number of
//   5 ms clock ticks that had run since the start when it was handled; the
//   periodic state checks; and at the end the stage's counters, the record
//   the game saved and a hash over all of it (the trace hash).
// - The file is "ZADIRPLY", a 16-bit format version, the body and a 64-bit
//   check sum over everything before it. Numbers in the body are varints
//   (signed ones zig-zagged); ticks are stored as the distance from the
//   entry before, so a stage of a minute fits in a few kilobytes.
// - Decoding never trusts the bytes: a file of another format version, a
//   damaged or truncated one is refused with a message saying which, and no
//   input makes the reader crash, loop or allocate beyond the file's size.
// - Pure functions over values, any thread; only the file functions touch
//   the disk, and they flush it (not from a clock notification).
#pragma once

#include "framework/app/window_message.h"
#include "game/player_list.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Gamespace
{

constexpr std::uint16_t kReplayFormatVersion = 1;
// Replays of a longer stage than this, or with more entries, are refused:
// real stages stay far below, and a damaged count cannot make the reader
// reserve gigabytes.
constexpr std::uint32_t kReplayMaxTicks = 10'000'000;
constexpr std::size_t kReplayMaxFileBytes = 4u << 20;

// One window message as the game received it, positions in picture pixels.
struct ReplayEntry
{
    std::uint32_t tick = 0; // ticks since the stage started when it was handled
    Lumo::WindowMessage message;

    bool operator==(const ReplayEntry& other) const;
};

// The entry for a message at a tick: only what a file keeps of its kind.
[[nodiscard]] ReplayEntry MakeReplayEntry(std::uint32_t tick, const Lumo::WindowMessage& message);

// A hash of the stage's state, taken on the clock every few ticks.
struct ReplayCheck
{
    std::uint32_t tick = 0;
    std::uint32_t stateHash = 0;

    bool operator==(const ReplayCheck& other) const = default;
};

// How the stage ended.
struct ReplayEnd
{
    std::uint32_t tick = 0; // when the result was taken
    std::uint16_t jewels = 0;
    std::int32_t zeve = 0;
    std::uint16_t health = 0;
    std::uint16_t timeLeft = 0;
    SaveRecord savedRecord{}; // the player's record as the game saved it
    std::uint64_t traceHash = 0;

    bool operator==(const ReplayEnd& other) const = default;
};

struct Replay
{
    std::string gameVersion;
    std::uint32_t seed = 0; // the generator's state when the stage started
    SaveRecord startRecord{};
    std::uint16_t area = 0;
    std::uint16_t stage = 0;
    std::uint16_t screenWidth = 0;
    std::uint16_t screenHeight = 0;
    std::vector<ReplayEntry> entries;
    std::vector<ReplayCheck> checks;
    ReplayEnd end;
};

// The trace hash of a replay's entries and checks (FNV-1a, 64 bits).
[[nodiscard]] std::uint64_t TraceHash(const Replay& replay);

// The named differences between a recorded stage and its playback, the
// first tick where their states parted first; empty when they match.
[[nodiscard]] std::vector<std::string> CompareReplays(const Replay& expected, const Replay& got);

[[nodiscard]] std::vector<std::uint8_t> EncodeReplay(const Replay& replay);

struct ReplayReadResult
{
    std::optional<Replay> replay; // empty when refused
    std::string error;            // why, for the player
};

// The check sum a file stores after bytes (its last 8 bytes, least significant first).
[[nodiscard]] std::uint64_t ReplayCheckSum(std::span<const std::uint8_t> bytes);

// Decodes a replay; refuses another format version, a damaged check sum and
// any body that does not read to its end exactly.
[[nodiscard]] ReplayReadResult DecodeReplay(std::span<const std::uint8_t> bytes);

// Reads and decodes the file at path; a missing or unreadable file is
// refused like a damaged one, with the reason.
[[nodiscard]] ReplayReadResult ReadReplayFile(const std::string& path);

// Writes the replay to path atomically; false with a message when it was
// not written (the target is then left as it was).
[[nodiscard]] bool WriteReplayFile(const std::string& path, const Replay& replay,
                                   std::string* error = nullptr);

} // namespace Gamespace
