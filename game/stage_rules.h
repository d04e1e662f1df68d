// The stage's arithmetic: health rules, dynamite damage, the clock text, fill and medals,
// the jewel colour draw and the bounds that keep a damaged save inside the catalogue.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Plain functions of their arguments, so that each rule is tested on its own
//   and the stage flow only strings them together.
// - NextJewelColour draws from the game's generator and needs the game lock;
//   everything else may run anywhere.
#pragma once

#include "game/catalogue.h"

#include <array>
#include <cstdint>
#include <string>

namespace Gamespace
{

// The phase of the stage module; only Playing lets catches, clock ticks and
// explosions count.
enum class StagePhase
{
    Idle,      // no stage: the map, or the module inactive
    Loading,   // the loading picture covers the first stage start
    Announced, // the start and new-artefact dialogs are up; nothing falls
    Playing,   // objects fall; the stage may be paused by menu, help or exit
    Ended,     // the result and what follows it; nothing counts any more
};

constexpr int kMaxJewelColours = 6;   // jewel pictures 1..6
constexpr int kColourCountSlots = 10; // colours handed out, by colour
constexpr std::uint16_t kGarbageDamageShown = 5;
constexpr int kDynamiteDamageInLane = 15;
constexpr int kDynamiteDamageNextLane = 7;
constexpr int kHealthKitPoints = 2;
constexpr int kExtraTimeSeconds = 3;
constexpr int kFreezeSeconds = 5;
constexpr int kMaxLanes = 10;

// Health after a garbage catch: 0..1 stays, 2..14 becomes 0, 15 or more
// loses 5. (The text always reads "Health - 5".)
std::uint16_t HealthAfterGarbage(std::uint16_t health);

// Health after a health kit: +2 while below the basket's full health, with
// no clamp above it.
std::uint16_t HealthAfterHealthKit(std::uint16_t health, std::uint16_t maxHealth);

// Damage of a dynamite exploding in explodedLane for a basket in basketLane:
// 15 in the same lane, 7 in a neighbouring one, else 0.
int DynamiteDamage(int basketLane, int explodedLane);

// "m : s", both without leading zeros.
std::string ClockText(std::uint16_t secondsLeft);
// Red and ticking once five seconds or less are left.
bool IsClockWarning(std::uint16_t secondsLeft);

// Jewels caught as a percentage of the basket's volume (integer division);
// 0 for a volume of 0.
int FillPercent(std::uint16_t jewels, std::uint16_t volume);

enum class Medal : std::uint16_t
{
    None = 0,
    Gold = 1,
    Silver = 2,
    Bronze = 3,
};

// Below 80 none, 80..89 bronze, 90..96 silver, 97 and more gold.
Medal MedalForFill(int percent);

enum class HealthBand
{
    Good,    // above half: black figure
    Worn,    // 21..50 %: yellow
    Critical // 20 % or less: red
};

HealthBand GetHealthBand(std::uint16_t health, std::uint16_t maxHealth);

// The colour of the next spawned jewel: the least handed-out colour of
// 0 .. colours - 1, a draw among ties; its count grows by one. No colours
// at all means colour 0.
std::uint16_t NextJewelColour(std::array<int, kColourCountSlots>& counts, int colours);

// The stage a saved area and stage stand for: an index past the catalogue
// is brought back to the nearest real stage (the last area, the last stage
// of the area), never to the first stage, which would start the player over.
void BoundStagePosition(std::uint16_t& area, std::uint16_t& stage);

// A stage record the stage flow can always play: at least one lane and a
// position for every lane, at most kMaxLanes lanes, jewel colours within the
// pictures, a bonus line no longer than its slots, and a non-zero jewels per
// line.
void BoundStage(StageInfo& stage);

// The x of lane `lane` of the stage (the stage is bounded first).
int LaneX(const StageInfo& stage, int lane);

// Whether a catch of this type, with the stage's jewel count after it,
// offers a new bonus line (the line's business state aside).
bool OffersNewLine(ObjectType type, std::uint16_t stageJewels, std::uint16_t jewelsPerLine);

} // namespace Gamespace
