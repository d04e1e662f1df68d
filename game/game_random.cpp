// The game's one pseudo-random generator and the RandomRange draw every game rule uses.
// SPDX-License-Identifier: MIT
#include "game/game_random.h"

#include "common/game_lock.h"

namespace Gamespace
{

namespace
{

// Guarded by the game lock, not by an atomic: a draw and the rule that uses
// it belong together, and the lock already orders both threads.
std::uint32_t randomState = 1;

} // namespace

void SeedRandom(std::uint32_t seed)
{
    ZADI_REQUIRE_GAME_LOCK();
    randomState = seed;
}

int NextRandom()
{
    ZADI_REQUIRE_GAME_LOCK();
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7fffu);
}

int RandomRange(int lo, int hi)
{
    if (lo == hi)
    {
        return lo;
    }
    if (lo > hi)
    {
        return 0;
    }
    // Wide enough for any int range; the draw itself is never negative.
    const auto span = static_cast<std::int64_t>(hi) - lo;
    return static_cast<int>(lo + NextRandom() % span);
}

std::uint32_t GetRandomState()
{
    return randomState;
}

} // namespace Gamespace
