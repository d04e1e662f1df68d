// The stage's arithmetic: health rules, dynamite damage, the clock text, fill and medals,
// the jewel colour draw and the bounds that keep a damaged save inside the catalogue.
// SPDX-License-Identifier: MIT
#include "game/stage_rules.h"

#include "game/game_random.h"

#include <algorithm>
#include <cstdlib>

namespace Gamespace
{

namespace
{

// The most slots a bonus line has; BoundStage cuts lineLength to this.
constexpr int kLineSlots = 10;
// Where a lane stands when a stage names fewer positions than lanes.
constexpr int kLaneSpacing = 90;
// The x of lane 0 when a stage names no positions, and what LaneX returns for an index outside the
// positions.
constexpr int kFirstLaneX = 400;

} // namespace

std::uint16_t HealthAfterGarbage(std::uint16_t health)
{
    // Health 0 or 1 is left as it is, e.g. 1 stays 1.
    if (health <= 1)
    {
        return health;
    }
    // 2..14 drops to 0, e.g. 10 gives 0; from 15 up five is subtracted, e.g. 20 gives 15, so the
    // subtraction never goes below zero.
    if (health < 15)
    {
        return 0;
    }
    return static_cast<std::uint16_t>(health - kGarbageDamageShown);
}

std::uint16_t HealthAfterHealthKit(std::uint16_t health, std::uint16_t maxHealth)
{
    // Only a basket below full health gains, and without a clamp: 9 of 10 becomes 11, while 10 of
    // 10 stays 10.
    if (health < maxHealth)
    {
        return static_cast<std::uint16_t>(health + kHealthKitPoints);
    }
    return health;
}

int DynamiteDamage(int basketLane, int explodedLane)
{
    // Example: basket in lane 3, dynamite in lane 2 gives distance 1 and damage 7; lane 5 gives
    // distance 2 and damage 0.
    const int distance = std::abs(basketLane - explodedLane);
    if (distance == 0)
    {
        return kDynamiteDamageInLane;
    }
    return distance == 1 ? kDynamiteDamageNextLane : 0;
}

std::string ClockText(std::uint16_t secondsLeft)
{
    // Example: 125 seconds reads "2 : 5".
    return std::to_string(secondsLeft / 60) + " : " + std::to_string(secondsLeft % 60);
}

bool IsClockWarning(std::uint16_t secondsLeft)
{
    // Under a minute left and at most 5 seconds: 5 warns, while 6 and 65 do not.
    return secondsLeft / 60 == 0 && secondsLeft % 60 <= 5;
}

int FillPercent(std::uint16_t jewels, std::uint16_t volume)
{
    // Example: 45 jewels in a volume of 50 gives 4500 / 50 = 90, which MedalForFill turns into
    // silver.
    return volume == 0 ? 0 : jewels * 100 / volume;
}

Medal MedalForFill(int percent)
{
    if (percent >= 97)
    {
        return Medal::Gold;
    }
    if (percent >= 90)
    {
        return Medal::Silver;
    }
    return percent >= 80 ? Medal::Bronze : Medal::None;
}

HealthBand GetHealthBand(std::uint16_t health, std::uint16_t maxHealth)
{
    // A basket with no full health counts as 0 %, critical. 10 of 20 is exactly 50 %, which is
    // worn, because Good needs more than half.
    const int percent = maxHealth == 0 ? 0 : health * 100 / maxHealth;
    if (percent > 50)
    {
        return HealthBand::Good;
    }
    return percent > 20 ? HealthBand::Worn : HealthBand::Critical;
}

std::uint16_t NextJewelColour(std::array<int, kColourCountSlots>& counts, int colours)
{
    // The count is kept within 0..10, so no slot past the array is ever read.
    colours = std::clamp(colours, 0, kColourCountSlots);
    if (colours == 0)
    {
        return 0;
    }
    // Example: counts {2, 1, 1, 3} with 4 colours give least 1 and ties colours 1 and 2; one of
    // them is drawn and its count becomes 2.
    const int least = *std::min_element(counts.begin(), counts.begin() + colours);
    std::array<int, kColourCountSlots> ties{};
    int tieCount = 0;
    for (int colour = 0; colour < colours; ++colour)
    {
        if (counts[colour] == least)
        {
            ties[tieCount++] = colour;
        }
    }
    // A single tie takes the colour without calling the generator.
    const int chosen = tieCount == 1 ? ties[0] : ties[RandomRange(0, tieCount)];
    ++counts[chosen];
    return static_cast<std::uint16_t>(chosen);
}

void BoundStagePosition(std::uint16_t& area, std::uint16_t& stage)
{
    const int areaCount = GetAreaCount();
    // An empty catalogue leaves only area 0, stage 0.
    if (areaCount == 0)
    {
        area = 0;
        stage = 0;
        return;
    }
    if (area >= areaCount)
    {
        area = static_cast<std::uint16_t>(areaCount - 1);
        // The stage index is set past every stage so the next step picks the last stage. E.g. area
        // 5 with 3 areas becomes area 2 and its last stage.
        stage = UINT16_MAX; // the last stage of the last area
    }
    const auto stageCount = static_cast<int>(GetArea(area).stages.size());
    if (stage >= stageCount)
    {
        // An area without stages gives stage 0.
        stage = static_cast<std::uint16_t>(std::max(stageCount - 1, 0));
    }
}

void BoundStage(StageInfo& stage)
{
    stage.laneCount = static_cast<std::uint16_t>(std::clamp<int>(stage.laneCount, 1, kMaxLanes));
    // Missing positions continue 90 apart from the last one, at kLaneY. Three lanes with none give
    // 400, 490, 580; with one at 400 they add 490 and 580.
    while (stage.lanePositions.size() < stage.laneCount)
    {
        const int x =
            stage.lanePositions.empty() ? kFirstLaneX : stage.lanePositions.back().x + kLaneSpacing;
        stage.lanePositions.push_back({x, kLaneY});
    }
    stage.jewelColours = std::min<std::uint16_t>(stage.jewelColours, kMaxJewelColours);
    stage.lineLength = std::min<std::uint16_t>(stage.lineLength, kLineSlots);
    if (stage.jewelsPerLine == 0)
    {
        stage.jewelsPerLine = 1;
    }
    // A speed range given backwards collapses to speedMin.
    if (stage.speedMax < stage.speedMin)
    {
        stage.speedMax = stage.speedMin;
    }
}

int LaneX(const StageInfo& stage, int lane)
{
    if (lane < 0 || static_cast<std::size_t>(lane) >= stage.lanePositions.size())
    {
        return kFirstLaneX;
    }
    return stage.lanePositions[static_cast<std::size_t>(lane)].x;
}

bool OffersNewLine(ObjectType type, std::uint16_t stageJewels, std::uint16_t jewelsPerLine)
{
    // Example: 10 jewels at 5 per line offers a line, 11 does not. A count of 0 never offers one,
    // and neither do Zadi and Garbage catches.
    return stageJewels != 0 && jewelsPerLine != 0 && stageJewels % jewelsPerLine == 0 &&
           type != ObjectType::Zadi && type != ObjectType::Garbage;
}

} // namespace Gamespace
