// The replays the game ships for its attract mode, read from its package.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - The package holds kShippedReplayCount replays for each screen size,
//   "replays/attract-1-1024x768.zrp" and on: one stage of each area, played
//   by the autopilot and recorded by the game itself (see the README for
//   recording them again). A stage's backdrop spans the screen, and its
//   fishes draw from the game's one generator when they reach the far side,
//   so a replay plays back exactly only at the size it was recorded at.
// - Reading never trusts the bytes: a replay that is missing, too large,
//   damaged or of another game version is left out and named, with the
//   reason; with none left the game simply has no attract mode.
// - Window thread (the game loads them); the package layer may be read from
//   any thread, and nothing here needs the game lock.
#pragma once

#include "game/replay_file.h"

#include <string>
#include <vector>

namespace Gamespace
{

constexpr int kShippedReplayCount = 4;

// The package name of shipped replay number (from 1) for a screen size.
[[nodiscard]] std::string ShippedReplayName(int number, int width, int height);

struct ShippedReplays
{
    std::vector<Replay> replays;       // in number order, those that can be played
    std::vector<std::string> refusals; // one sentence for each left out
};

// Reads every shipped replay for the screen size through the package layer
// and keeps those this version of the game plays.
[[nodiscard]] ShippedReplays LoadShippedReplays(const std::string& gameVersion, int width,
                                                int height);

} // namespace Gamespace
