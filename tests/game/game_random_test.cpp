// The game's random generator: the known sequence, the range rule and reseeding.
// SPDX-License-Identifier: MIT
#include "common/game_lock.h"
#include "game/game_random.h"

#include <gtest/gtest.h>

namespace
{

using namespace Gamespace;

class GameRandomTest : public testing::Test
{
  protected:
    // As a fixture member the guard holds the game lock from before each test body until after it,
    // around every call on the shared random state.
    CommonLibrary::GameLockGuard lock;
};

TEST_F(GameRandomTest, SeedOneGivesTheClassicSequence)
{
    SeedRandom(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int value : expected)
    {
        EXPECT_EQ(NextRandom(), value);
    }
}

TEST_F(GameRandomTest, RangeRules)
{
    const struct
    {
        int lo, hi;
        // The table fits lo plus the first draw modulo (hi - lo): 500 + 41 % 4500 = 541, -10 + 41
        // % 20 = -9, 3 + 41 % 2 = 4. An empty range gives lo and a reversed one gives 0.
        int expected; // with seed 1, first draw 41
        bool draws;
    } cases[] = {
        {5, 5, 5, false}, {7, 3, 0, false},       {0, 10, 1, true},    {3, 5, 4, true},
        {1, 5, 2, true},  {500, 5000, 541, true}, {-10, 10, -9, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        SeedRandom(1);
        EXPECT_EQ(RandomRange(c.lo, c.hi), c.expected);
        // After SeedRandom(1) the state reads 1, so it moves only when the call really draws.
        EXPECT_EQ(GetRandomState() != 1u, c.draws) << "only a real range draws";
    }
}

TEST_F(GameRandomTest, UpperBoundIsNeverReturnedAndEveryValueComes)
{
    SeedRandom(12345);
    int seen[4] = {};
    for (int i = 0; i < 4000; ++i)
    {
        const int value = RandomRange(0, 4);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 4);
        ++seen[value];
    }
    for (int count : seen)
    {
        // 4000 draws over four values come to about 1000 each; more than 800 for every value shows
        // none is left out.
        EXPECT_GT(count, 800);
    }
}

TEST_F(GameRandomTest, TheSameSeedRepeatsTheSequence)
{
    // Mixing NextRandom and RandomRange shows both advance the one state that SeedRandom resets.
    SeedRandom(777);
    const int a = NextRandom();
    const int b = RandomRange(100, 200);
    SeedRandom(777);
    EXPECT_EQ(NextRandom(), a);
    EXPECT_EQ(RandomRange(100, 200), b);
}

} // namespace
