// The game's one pseudo-random generator and the RandomRange draw every game rule uses.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - One generator for the whole process: a linear congruential sequence
//   (state := state × 214013 + 2531011, a draw is bits 16..30 of the state,
//   0..32767). The same seed gives the same draws, so a seeded stage plays
//   the same every time.
// - The game seeds it once from the millisecond tick count when the
//   application initialises; tests seed it themselves.
// - Draws change shared state that both the window thread and the clock
//   thread use, so every draw and every seeding needs the game lock held.
#pragma once

#include <cstdint>

namespace Gamespace
{

constexpr int kRandomMax = 32767;

// Restarts the sequence. Needs the game lock.
void SeedRandom(std::uint32_t seed);

// The next draw, 0..kRandomMax. Needs the game lock.
int NextRandom();

// lo when lo == hi, 0 when lo > hi, otherwise lo + draw mod (hi - lo):
// hi itself is never returned. Needs the game lock.
int RandomRange(int lo, int hi);

// The generator's state, for tests that compare two runs.
std::uint32_t GetRandomState();

} // namespace Gamespace
