// No profile can reach a state from which no stage can ever be started.
// SPDX-License-Identifier: MIT
#include "game/baskets.h"
#include "game/catalogue.h"
#include "game_data_fixture.h"

#include <gtest/gtest.h>

namespace Gamespace
{
namespace
{

using GameDataTest::MakePlayer;

// What a player does on the map until the next stage may start: repairs in
// the workshop (small repairs first) and buys a basket big enough in the
// shop (with the jewel switch on). False when nothing on offer helps.
bool FindWayForward(PlayerInfo& player)
{
    for (int step = 0; step < 64; ++step)
    {
        switch (CheckStageStart(player))
        {
        case StageStartCheck::Ready:
            return true;
        case StageStartCheck::BasketDamaged:
            if (!MiniFix(player) && !FullFix(player))
            {
                return false;
            }
            break;
        case StageStartCheck::VolumeTooSmall:
        {
            StageInfo stage;
            GetStage(player.area, player.stage, stage);
            bool bought = false;
            for (int row = 0; row < GetBasketCount() && !bought; ++row)
            {
                bought =
                    GetBasket(row).volume >= stage.jewelsRequired && BuyBasket(player, row, true);
            }
            if (!bought)
            {
                return false;
            }
            break;
        }
        }
    }
    return false;
}

TEST(NoDeadEnds, PreparedSavesAlwaysLeaveAWayToTheNextStage)
{
    const struct
    {
        PlayerInfo saved;
        bool rescued; // the way out costs everything the player has
        std::int32_t zeveAfter;
        std::uint16_t jewelsAfter;
        std::uint16_t basketAfter;
    } cases[] = {
        // Broken basket 0 and no gold: repaired for nothing.
        {MakePlayer("Broke", 0, 3, 0, 0, 0, 0), true, 0, 0, 0},
        // Basket 1 at 2 with 5 gold: a small repair costs 12, so all 5 go.
        {MakePlayer("Short", 2, 4, 1, 2, 5, 40), true, 0, 40, 1},
        // Two small repairs of basket 0 for 1 gold each reach 5: no rescue.
        {MakePlayer("Thrifty", 0, 5, 0, 3, 2, 0), false, 0, 0, 0},
        // A debt in a damaged save loads as no gold: repaired for nothing.
        {MakePlayer("Debtor", 0, 1, 0, 1, -50, 0), true, 0, 0, 0},
        // Area 1 wants 30 jewels; basket 1 costs 200, the player has 150.
        {MakePlayer("Small", 1, 0, 0, 15, 100, 50), true, 0, 0, 1},
        // 250 in gold and jewels buys basket 1 at its price.
        {MakePlayer("Saver", 1, 0, 0, 15, 150, 100), false, 0, 50, 1},
        // Area 3 wants 61; basket 2 costs 575, the player has 400.
        {MakePlayer("Castle", 3, 0, 1, 25, 300, 100), true, 0, 0, 2},
        // Broken and too small at once: both rescues, one after the other.
        {MakePlayer("Wreck", 3, 0, 1, 0, 0, 0), true, 0, 0, 2},
    };

    GameDataTest::ScratchFolder folder;
    for (const auto& c : cases)
    {
        GameDataTest::WriteBytes(folder.Path("save/" + c.saved.name + ".usr"),
                                 [&]
                                 {
                                     const SaveRecord bytes = EncodePlayerRecord(c.saved);
                                     return GameDataTest::Bytes(bytes.begin(), bytes.end());
                                 }());
    }
    PlayerList list(folder.Path("save"));
    list.LoadPlayers();
    ASSERT_EQ(std::size(cases), list.GetPlayerCount());

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saved.name);
        PlayerInfo* loaded = nullptr;
        for (std::size_t i = 0; i < list.GetPlayerCount(); ++i)
        {
            if (list.GetPlayer(i)->name == c.saved.name)
            {
                loaded = list.GetPlayer(i);
            }
        }
        ASSERT_NE(nullptr, loaded);
        PlayerInfo& player = *loaded;
        EXPECT_EQ(c.rescued, NeedsRescueRepair(player) || GetRescueBasket(player) >= 0);
        ASSERT_TRUE(FindWayForward(player));
        EXPECT_EQ(c.zeveAfter, player.zeve);
        EXPECT_EQ(c.jewelsAfter, player.jewels);
        EXPECT_EQ(c.basketAfter, player.basket);
        EXPECT_GE(player.basketHealth, kMinHealthToPlay);
    }
}

TEST(NoDeadEnds, EveryStageAndPurseHasAWayForward)
{
    const std::int32_t golds[] = {-10, 0, 1, 3, 10, 100, 199, 574, 1000};
    const std::uint16_t jewelCounts[] = {0, 1, 10, 100, 1000};
    int checked = 0;
    for (int area = 0; area < GetAreaCount(); ++area)
    {
        const auto stages =
            static_cast<int>(GetArea(static_cast<std::uint16_t>(area)).stages.size());
        for (int stage = 0; stage < stages; ++stage)
        {
            for (int basket = 0; basket < GetBasketCount(); ++basket)
            {
                const int full = GetBasket(basket).maxHealth;
                for (const int health : {0, 1, 4, 5, full - 1, full, full + 1})
                {
                    for (const std::int32_t zeve : golds)
                    {
                        for (const std::uint16_t jewels : jewelCounts)
                        {
                            PlayerInfo player =
                                MakePlayer("p", static_cast<std::uint16_t>(area),
                                           static_cast<std::uint16_t>(stage),
                                           static_cast<std::uint16_t>(basket),
                                           static_cast<std::uint16_t>(health), zeve, jewels);
                            const PlayerInfo before = player;
                            ASSERT_TRUE(FindWayForward(player))
                                << "area " << area << " stage " << stage << " basket " << basket
                                << " health " << health << " gold " << zeve << " jewels " << jewels;
                            // Nothing is ever taken that the player did not have.
                            EXPECT_GE(player.zeve, std::min(before.zeve, 0));
                            ++checked;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 10000);
}

TEST(NoDeadEnds, TheRescuePricesAreWhatThePlayerHas)
{
    // Gold alone for the workshop; gold and jewels for the shop.
    const PlayerInfo broken = MakePlayer("r", 0, 0, 1, 0, 7, 30);
    EXPECT_TRUE(NeedsRescueRepair(broken));
    EXPECT_EQ(7, GetFullFixCost(broken));
    EXPECT_TRUE(CanFullFix(broken));
    EXPECT_FALSE(CanMiniFix(broken));

    const PlayerInfo small = MakePlayer("s", 1, 0, 0, 15, 60, 40);
    ASSERT_EQ(1, GetRescueBasket(small));
    EXPECT_EQ(100, GetBasketPrice(small, 1));
    EXPECT_EQ(575, GetBasketPrice(small, 2)); // not the rescue: usual price
    // With the switch off only gold counts, and it is not everything.
    EXPECT_FALSE(CanBuyBasket(small, 1, false));
    EXPECT_TRUE(CanBuyBasket(small, 1, true));

    // A player who can pay is not rescued, whatever the state.
    const PlayerInfo rich = MakePlayer("t", 1, 0, 0, 3, 500, 0);
    EXPECT_FALSE(NeedsRescueRepair(rich));
    EXPECT_EQ(-1, GetRescueBasket(rich));
    EXPECT_EQ(200, GetBasketPrice(rich, 1));
}

} // namespace
} // namespace Gamespace
