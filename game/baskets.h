// The basket list and the rules of the shop, the workshop and the start of a stage.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Three baskets, fixed in the program; a player owns exactly one (its row
//   is PlayerInfo::basket). A row number from a damaged save file that names
//   no basket is read as basket 0, so no rule here can fail on it.
// - The rule functions are what the shop, workshop and map dialogs call: a
//   Can* function decides whether a button is enabled, and the matching
//   action checks the same rule again and changes the player only when it
//   holds (returning false otherwise, with the player unchanged).
// - Main thread only, like the player records they change.
#pragma once

#include "game/player_list.h"

#include <cstdint>
#include <string>

namespace Gamespace
{

struct BasketInfo
{
    std::int32_t price = 0;          // gold
    std::uint16_t volume = 0;        // jewels the basket holds
    std::uint16_t maxHealth = 0;     // health when undamaged
    std::uint16_t miniFixPoints = 0; // health restored by one small repair
    std::uint16_t costPerPoint = 0;  // gold per health point repaired
    std::uint16_t timeToPlay = 0;    // seconds on the stage clock
    std::string image;               // file under images/baskets/
    std::uint16_t availableFromArea = 0;
};

int GetBasketCount();

// The row; an index outside 0 .. count - 1 gives row 0.
const BasketInfo& GetBasket(int index);

// "images/baskets/" + image.
std::string GetBasketImagePath(const BasketInfo& basket);

// The basket the player owns.
const BasketInfo& GetOwnedBasket(const PlayerInfo& player);

// A loaded record kept within what play can reach: no negative gold (a stage
// pays none out and every purchase is checked first), and a basket no
// healthier than its maximum plus one health kit. A damaged or edited save
// then plays like a real one instead of ending the stage at the first garbage
// while showing a huge health.
void BoundLoadedRecord(PlayerInfo& record);

// Health points missing from the owned basket. Never negative: a basket
// above its full health (a health kit can leave it one point over) has no
// damage, rather than a damage that wraps around to 65535.
std::uint16_t GetBasketDamage(const PlayerInfo& player);

// Full repair ("Full fix"): damage × cost per point; offered when there is
// damage and the player has the gold. Restores full health. For a player
// stuck with a broken basket (see NeedsRescueRepair) it costs all the gold
// the player has instead, and is offered whatever that is.
std::int32_t GetFullFixCost(const PlayerInfo& player);
bool CanFullFix(const PlayerInfo& player);
[[nodiscard]] bool FullFix(PlayerInfo& player);

// Small repair ("Mini fix"): mini-fix points × cost per point; offered only
// while the damage is larger than the points it restores, and the player has
// the gold.
std::int32_t GetMiniFixCost(const PlayerInfo& player);
bool CanMiniFix(const PlayerInfo& player);
[[nodiscard]] bool MiniFix(PlayerInfo& player);

// What the player can pay with: gold, plus jewels when the shop's jewel
// switch is on.
std::int64_t GetCash(const PlayerInfo& player, bool payWithJewels);

// Buying row `row`: the player has the cash, does not own that basket
// already, and has reached its area. Gold pays first and jewels the rest;
// the new basket comes at full health, the old one goes without refund.
// The price is GetBasketPrice: for the rescue basket (see GetRescueBasket)
// the player pays all the gold and, with the switch on, all the jewels.
bool CanBuyBasket(const PlayerInfo& player, int row, bool payWithJewels);
[[nodiscard]] bool BuyBasket(PlayerInfo& player, int row, bool payWithJewels);

// No dead ends. A failed stage earns nothing, so a player whose next stage
// cannot start and who cannot pay for the way out would be stuck for good.
// For that player alone the way out costs everything the player has:
// - a basket below the health a stage needs, which no affordable series of
//   repairs brings back to it: the full repair takes all the gold;
// - a basket too small for the next stage, when no basket big enough that the
//   player may buy is affordable with gold and jewels: the cheapest such
//   basket takes all the gold and jewels.
// Every other player pays the usual prices.
bool NeedsRescueRepair(const PlayerInfo& player);
// The rescue basket's row, or -1 when the player is not stuck for a basket.
int GetRescueBasket(const PlayerInfo& player);
// What the shop asks for row `row` (the rescue price for the rescue basket).
std::int64_t GetBasketPrice(const PlayerInfo& player, int row);

enum class BasketMark
{
    None,
    AlreadyOwned,    // "You already have this basket!"
    NotAvailableYet, // "Not available yet."
};

BasketMark GetBasketMark(const PlayerInfo& player, int row);
// The text shown for a mark, in English (the source of its translation);
// empty for None.
const char* GetBasketMarkText(BasketMark mark);

enum class StageStartCheck
{
    Ready,
    BasketDamaged,  // health below kMinHealthToPlay
    VolumeTooSmall, // the basket cannot hold the jewels the stage asks for
};

constexpr std::uint16_t kMinHealthToPlay = 5;

// The checks of the map's play button, in order, for the player's next stage.
StageStartCheck CheckStageStart(const PlayerInfo& player);
// The message shown when a stage may not start, in English (the source of
// its translation); empty for Ready.
const char* GetStageStartMessage(StageStartCheck check);

// What a player starting the very first stage begins with: no gold, jewels
// or vazes, and basket 0 at full health.
void ResetProgressForFirstStage(PlayerInfo& player);

} // namespace Gamespace
