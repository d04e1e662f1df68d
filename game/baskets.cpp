// The basket list and the rules of the shop, the workshop and the start of a stage.
// SPDX-License-Identifier: MIT
#include "game/baskets.h"

#include "framework/text/translation.h"
#include "game/catalogue.h"
#include "game/stage_rules.h"

#include <algorithm>
#include <array>

namespace Gamespace
{
namespace
{

// Columns follow BasketInfo's field order. For row 1, a repair of 7 damage points costs 7 × 2 = 14
// gold.
const std::array<BasketInfo, 3>& Baskets()
{
    // price, volume, health, mini-fix points, cost per point, time, image, from area
    static const std::array<BasketInfo, 3> baskets = {{
        {50, 25, 15, 1, 1, 25, "1.png", 0},
        {200, 55, 25, 6, 2, 40, "2.png", 1},
        {575, 110, 40, 8, 3, 55, "4.png", 2},
    }};
    return baskets;
}

bool IsBasketRow(int row)
{
    // Valid rows are 0 to GetBasketCount() - 1.
    return row >= 0 && row < GetBasketCount();
}

} // namespace

int GetBasketCount()
{
    return static_cast<int>(Baskets().size());
}

const BasketInfo& GetBasket(int index)
{
    // A row such as -1 or 7 gives basket 0.
    return Baskets()[IsBasketRow(index) ? index : 0];
}

std::string GetBasketImagePath(const BasketInfo& basket)
{
    return "images/baskets/" + basket.image;
}

const BasketInfo& GetOwnedBasket(const PlayerInfo& player)
{
    return GetBasket(player.basket);
}

void BoundLoadedRecord(PlayerInfo& record)
{
    // Negative gold is raised to 0. Health is compared as int before the cast, so a capped value
    // fits in 16 bits.
    record.zeve = std::max(record.zeve, 0);
    const int mostHealth = GetOwnedBasket(record).maxHealth + kHealthKitPoints;
    record.basketHealth =
        static_cast<std::uint16_t>(std::min<int>(record.basketHealth, mostHealth));
}

std::uint16_t GetBasketDamage(const PlayerInfo& player)
{
    const std::uint16_t maxHealth = GetOwnedBasket(player).maxHealth;
    // With maxHealth 25, health 18 gives 7 and health 26 gives 0.
    return player.basketHealth < maxHealth
               ? static_cast<std::uint16_t>(maxHealth - player.basketHealth)
               : 0;
}

namespace
{

// The usual repair rules, without the rescue.
std::int32_t PlainFullFixCost(const PlayerInfo& player)
{
    return GetBasketDamage(player) * GetOwnedBasket(player).costPerPoint;
}

bool PlainCanFullFix(const PlayerInfo& player)
{
    return GetBasketDamage(player) > 0 && player.zeve >= PlainFullFixCost(player);
}

// Works on a copy, so the real player is unchanged. Example: basket 0, health 2 and 3 gold make
// three small repairs of 1 point at 1 gold each, reaching 5 with 0 gold, so the result is true.
bool CanRepairToPlayableHealth(PlayerInfo player)
{
    // Small repairs first: they cost the same per point and restore fewer.
    // Health grows at every step, so this ends.
    while (player.basketHealth < kMinHealthToPlay)
    {
        // CanMiniFix refuses once the damage is no larger than the small repair's points, so the
        // full repair is tried then.
        if (CanMiniFix(player))
        {
            (void)MiniFix(player);
        }
        else if (PlainCanFullFix(player))
        {
            player.zeve -= PlainFullFixCost(player);
            player.basketHealth = GetOwnedBasket(player).maxHealth;
        }
        else
        {
            return false;
        }
    }
    return true;
}

std::int64_t GoldOwned(const PlayerInfo& player)
{
    // Gold below zero (only a damaged save has it) counts as none.
    return player.zeve > 0 ? player.zeve : 0;
}

bool PlainCanBuyBasket(const PlayerInfo& player, int row, bool payWithJewels)
{
    const BasketInfo& basket = GetBasket(row);
    // The cash test counts jewels only when payWithJewels is true.
    return GetCash(player, payWithJewels) >= basket.price && row != player.basket &&
           player.area >= basket.availableFromArea;
}

} // namespace

bool NeedsRescueRepair(const PlayerInfo& player)
{
    // True only for a basket below kMinHealthToPlay that no affordable series of repairs brings
    // back up.
    return player.basketHealth < kMinHealthToPlay && !CanRepairToPlayableHealth(player);
}

std::int32_t GetFullFixCost(const PlayerInfo& player)
{
    if (NeedsRescueRepair(player))
    {
        // The rescue price is all the gold held, or 0 when the gold is negative. With 3 gold it
        // costs 3.
        return static_cast<std::int32_t>(GoldOwned(player));
    }
    return PlainFullFixCost(player);
}

bool CanFullFix(const PlayerInfo& player)
{
    // In the rescue case the repair is offered even with no gold at all.
    return GetBasketDamage(player) > 0 &&
           (NeedsRescueRepair(player) || player.zeve >= PlainFullFixCost(player));
}

bool FullFix(PlayerInfo& player)
{
    if (!CanFullFix(player))
    {
        return false;
    }
    // The cost is read while health is still low; after the next line NeedsRescueRepair would be
    // false.
    player.zeve -= GetFullFixCost(player);
    player.basketHealth = GetOwnedBasket(player).maxHealth;
    return true;
}

std::int32_t GetMiniFixCost(const PlayerInfo& player)
{
    const BasketInfo& basket = GetOwnedBasket(player);
    return basket.miniFixPoints * basket.costPerPoint;
}

bool CanMiniFix(const PlayerInfo& player)
{
    // The test is strict: basket 1 (6 points) with exactly 6 damage gets no small repair, only the
    // full one, so a small repair never passes maxHealth.
    return GetOwnedBasket(player).miniFixPoints < GetBasketDamage(player) &&
           player.zeve >= GetMiniFixCost(player);
}

bool MiniFix(PlayerInfo& player)
{
    if (!CanMiniFix(player))
    {
        return false;
    }
    player.zeve -= GetMiniFixCost(player);
    player.basketHealth =
        static_cast<std::uint16_t>(player.basketHealth + GetOwnedBasket(player).miniFixPoints);
    return true;
}

std::int64_t GetCash(const PlayerInfo& player, bool payWithJewels)
{
    // The sum is done in 64 bits, so gold plus jewels cannot overflow.
    return payWithJewels ? std::int64_t{player.zeve} + player.jewels : player.zeve;
}

int GetRescueBasket(const PlayerInfo& player)
{
    StageInfo stage;
    GetStage(player.area, player.stage, stage);
    // A basket big enough for the next stage means no rescue.
    if (GetOwnedBasket(player).volume >= stage.jewelsRequired)
    {
        return -1;
    }
    int cheapest = -1;
    for (int row = 0; row < GetBasketCount(); ++row)
    {
        const BasketInfo& basket = GetBasket(row);
        // Only baskets that hold the stage's jewels, are not owned, and whose area is reached
        // count.
        if (basket.volume < stage.jewelsRequired || row == player.basket ||
            player.area < basket.availableFromArea)
        {
            continue;
        }
        if (PlainCanBuyBasket(player, row, true))
        {
            // Affordable is tested with jewels allowed, the widest cash the player has.
            return -1; // the player can pay for a way out
        }
        if (cheapest < 0 || basket.price < GetBasket(cheapest).price)
        {
            cheapest = row;
        }
    }
    // Example: the stage needs 50 jewels, the player owns basket 0 (volume 25) in area 1, and has
    // under 200 gold plus jewels. The result is row 1; row 2 needs area 2. It stays -1 when no
    // basket qualifies.
    return cheapest;
}

std::int64_t GetBasketPrice(const PlayerInfo& player, int row)
{
    // The row >= 0 test keeps a negative row from matching -1, meaning no rescue. Such a row then
    // gets basket 0's price through GetBasket.
    if (row >= 0 && row == GetRescueBasket(player))
    {
        return GoldOwned(player) + player.jewels;
    }
    return GetBasket(row).price;
}

bool CanBuyBasket(const PlayerInfo& player, int row, bool payWithJewels)
{
    if (!IsBasketRow(row))
    {
        return false;
    }
    if (row == GetRescueBasket(player))
    {
        const std::int64_t cash = GoldOwned(player) + (payWithJewels ? player.jewels : 0);
        // The rescue price is gold plus all jewels, so with the switch off it is met only when the
        // player has no jewels. With 120 gold and 30 jewels, the switch must be on.
        return cash >= GetBasketPrice(player, row);
    }
    return PlainCanBuyBasket(player, row, payWithJewels);
}

bool BuyBasket(PlayerInfo& player, int row, bool payWithJewels)
{
    if (!CanBuyBasket(player, row, payWithJewels))
    {
        return false;
    }
    const BasketInfo& basket = GetBasket(row);
    // Checked again before the player changes, because the rescue row depends on the player's
    // current state.
    if (row == GetRescueBasket(player))
    {
        // Everything the player has; a debt from a damaged save stays.
        player.zeve = player.zeve > 0 ? 0 : player.zeve;
        player.jewels = 0;
    }
    else if (player.zeve < basket.price)
    {
        // Only reachable with the jewel switch on, and then the jewels cover
        // the rest, so this never wraps.
        const std::int64_t missing = std::int64_t{basket.price} - player.zeve;
        // CanBuyBasket passed with jewels counted, so missing is no more than the jewels. Price
        // 200 with 150 gold and 70 jewels leaves 20 jewels and 0 gold.
        player.jewels = static_cast<std::uint16_t>(player.jewels - missing);
        player.zeve = 0;
    }
    else
    {
        player.zeve -= basket.price;
    }
    player.basket = static_cast<std::uint16_t>(row);
    // The old basket's health is dropped with it.
    player.basketHealth = basket.maxHealth;
    return true;
}

BasketMark GetBasketMark(const PlayerInfo& player, int row)
{
    // Ownership is reported before the area, so an owned basket never shows "Not available yet."
    if (row == player.basket)
    {
        return BasketMark::AlreadyOwned;
    }
    if (player.area < GetBasket(row).availableFromArea)
    {
        return BasketMark::NotAvailableYet;
    }
    return BasketMark::None;
}

const char* GetBasketMarkText(BasketMark mark)
{
    switch (mark)
    {
    case BasketMark::AlreadyOwned:
        return Lumo::TrMark("You already have this basket!");
    case BasketMark::NotAvailableYet:
        return Lumo::TrMark("Not available yet.");
    case BasketMark::None:
        break;
    }
    return "";
}

StageStartCheck CheckStageStart(const PlayerInfo& player)
{
    // Damage is checked first, so a basket that is both damaged and too small reports
    // BasketDamaged.
    if (player.basketHealth < kMinHealthToPlay)
    {
        return StageStartCheck::BasketDamaged;
    }
    StageInfo stage;
    GetStage(player.area, player.stage, stage);
    if (GetOwnedBasket(player).volume < stage.jewelsRequired)
    {
        return StageStartCheck::VolumeTooSmall;
    }
    return StageStartCheck::Ready;
}

const char* GetStageStartMessage(StageStartCheck check)
{
    switch (check)
    {
    case StageStartCheck::BasketDamaged:
        return Lumo::TrMark("Your basket has damage. Fix it first.");
    case StageStartCheck::VolumeTooSmall:
        return Lumo::TrMark("Volume of the basket is not enough!\n Try to buy a new one.");
    case StageStartCheck::Ready:
        break;
    }
    return "";
}

// Area and stage are left as they are; health becomes basket 0's 15.
void ResetProgressForFirstStage(PlayerInfo& player)
{
    player.zeve = 0;
    player.jewels = 0;
    player.basket = 0;
    player.zeveVazes = 0;
    player.silverVazes = 0;
    player.bronzeVazes = 0;
    player.basketHealth = GetBasket(0).maxHealth;
}

} // namespace Gamespace
