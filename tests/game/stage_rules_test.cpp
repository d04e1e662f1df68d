// The stage's arithmetic as tables: health rules, dynamite, clock text, fill and medals,
// colour draws and the bounds that keep a damaged save inside the catalogue.
// SPDX-License-Identifier: MIT
#include "common/game_lock.h"
#include "game/game_random.h"
#include "game/stage_rules.h"

#include <gtest/gtest.h>

namespace
{

using namespace Gamespace;

// Each row gives a starting health and what HealthAfterGarbage should return. From 15 up a hit
// takes 5 (15 to 10, 40 to 35), from 2 to 14 health drops to 0, and 0 and 1 come back unchanged.
TEST(StageRules, GarbageAndHealthKitRules)
{
    const struct
    {
        std::uint16_t health, afterGarbage;
    } garbage[] = {{0, 0}, {1, 1}, {2, 0}, {7, 0}, {14, 0}, {15, 10}, {10, 0}, {16, 11}, {40, 35}};
    for (const auto& c : garbage)
    {
        EXPECT_EQ(HealthAfterGarbage(c.health), c.afterGarbage) << c.health;
    }
    // HealthAfterHealthKit adds 2 while health is below the maximum, even past it (14 of 15 gives
    // 16). It leaves health at or above the maximum as it is.
    const struct
    {
        std::uint16_t health, maxHealth, after;
    } kits[] = {{10, 15, 12}, {14, 15, 16}, {15, 15, 15}, {16, 15, 16}, {0, 15, 2}};
    for (const auto& c : kits)
    {
        EXPECT_EQ(HealthAfterHealthKit(c.health, c.maxHealth), c.after) << c.health;
    }
}

// Damage depends only on the distance between the basket's lane and the exploding one: 15 in the
// same lane, 7 one lane away on either side, and 0 from two lanes on.
TEST(StageRules, DynamiteDamageByDistance)
{
    const struct
    {
        int basket, exploded, damage;
    } cases[] = {{2, 2, 15}, {1, 2, 7}, {3, 2, 7}, {0, 2, 0}, {4, 2, 0}, {0, 0, 15}, {6, 5, 7}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(DynamiteDamage(c.basket, c.exploded), c.damage) << c.basket << " " << c.exploded;
    }
}

// Minutes and seconds are written unpadded around " : " (65 gives "1 : 5"). The warning starts at
// 5 seconds left, so 6 is still quiet.
TEST(StageRules, ClockTextAndWarning)
{
    const struct
    {
        std::uint16_t seconds;
        const char* text;
        bool warning;
    } cases[] = {{25, "0 : 25", false}, {65, "1 : 5", false}, {60, "1 : 0", false},
                 {6, "0 : 6", false},   {5, "0 : 5", true},   {0, "0 : 0", true},
                 {125, "2 : 5", false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(ClockText(c.seconds), c.text);
        EXPECT_EQ(IsClockWarning(c.seconds), c.warning) << c.seconds;
    }
}

// FillPercent truncates (107 of 110 is 97.27, giving 97) and gives 0 for an empty volume. Bronze
// starts at 80 (76 gets nothing), 88 is still bronze and 92 silver, and gold starts at 97 (96 is
// silver).
TEST(StageRules, MedalsByFill)
{
    const struct
    {
        std::uint16_t jewels, volume;
        int percent;
        Medal medal;
    } cases[] = {
        {19, 25, 76, Medal::None},   {20, 25, 80, Medal::Bronze}, {22, 25, 88, Medal::Bronze},
        {23, 25, 92, Medal::Silver}, {24, 25, 96, Medal::Silver}, {25, 25, 100, Medal::Gold},
        {107, 110, 97, Medal::Gold}, {0, 0, 0, Medal::None},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FillPercent(c.jewels, c.volume), c.percent);
        EXPECT_EQ(MedalForFill(c.percent), c.medal) << c.percent;
    }
}

// Against a maximum of 15 the band turns worn below 8 and critical below 4. Health above the
// maximum counts as good.
TEST(StageRules, HealthBands)
{
    const struct
    {
        std::uint16_t health, maxHealth;
        HealthBand band;
    } cases[] = {{8, 15, HealthBand::Good},     {7, 15, HealthBand::Worn},
                 {4, 15, HealthBand::Worn},     {3, 15, HealthBand::Critical},
                 {0, 15, HealthBand::Critical}, {16, 15, HealthBand::Good}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(GetHealthBand(c.health, c.maxHealth), c.band) << c.health;
    }
}

TEST(StageRules, JewelColoursEvenOutAndNoColoursMeansColourZero)
{
    CommonLibrary::GameLockGuard lock;
    // A fixed seed makes the draws among tied colours the same on every run.
    SeedRandom(5);
    std::array<int, kColourCountSlots> counts{};
    for (int i = 0; i < 40; ++i)
    {
        const std::uint16_t colour = NextJewelColour(counts, 4);
        ASSERT_LT(colour, 4);
        // The least given colour always comes next, so no colour runs ahead by two.
        const auto [low, high] = std::minmax_element(counts.begin(), counts.begin() + 4);
        EXPECT_LE(*high - *low, 1);
    }
    // With four colours only the first four slots are counted, so slot 4 must stay at 0.
    EXPECT_EQ(counts[4], 0);

    counts = {};
    counts[1] = 3;
    counts[0] = 3;
    // Colours 0 and 1 have 3 each and colour 2 has none, so 2 is the only least colour.
    EXPECT_EQ(NextJewelColour(counts, 3), 2) << "a single least colour takes no draw";
    std::array<int, kColourCountSlots> none{};
    // With no colours at all, colour 0 comes back.
    EXPECT_EQ(NextJewelColour(none, 0), 0);
}

TEST(StageRules, DamagedSavePositionsComeBackToTheNearestRealStage)
{
    // The catalogue must be built before positions are checked against it. The rows expect a stage
    // past the end to stay in its area at stage 9, and any area past the end, up to 65535, to go
    // to the last stage of area 3.
    BuildCatalogue();
    const struct
    {
        std::uint16_t area, stage, boundArea, boundStage;
    } cases[] = {
        {0, 0, 0, 0},   {1, 4, 1, 4}, {3, 9, 3, 9},         {0, 10, 0, 9},
        {2, 500, 2, 9}, {4, 0, 3, 9}, {65535, 65535, 3, 9},
    };
    for (const auto& c : cases)
    {
        std::uint16_t area = c.area;
        std::uint16_t stage = c.stage;
        BoundStagePosition(area, stage);
        EXPECT_EQ(area, c.boundArea) << c.area << "-" << c.stage;
        EXPECT_EQ(stage, c.boundStage) << c.area << "-" << c.stage;
    }
}

TEST(StageRules, BoundStageMakesAnyRecordPlayable)
{
    StageInfo defaults; // the record a lookup past the catalogue gives
    // The default record gains a single lane at x 400.
    BoundStage(defaults);
    ASSERT_EQ(defaults.lanePositions.size(), 1u);
    EXPECT_EQ(LaneX(defaults, 0), 400);

    StageInfo wild;
    // Every field starts out of range: too many lanes and colours, a long line, no jewels per
    // line, and a maximum speed below the minimum.
    wild.laneCount = 40;
    wild.jewelColours = 200;
    wild.lineLength = 60;
    wild.jewelsPerLine = 0;
    wild.speedMin = 100;
    wild.speedMax = 20;
    wild.lanePositions = {{300, kLaneY}};
    BoundStage(wild);
    EXPECT_EQ(wild.laneCount, kMaxLanes);
    EXPECT_EQ(wild.lanePositions.size(), static_cast<std::size_t>(kMaxLanes));
    EXPECT_EQ(LaneX(wild, 1), 390);
    EXPECT_EQ(wild.jewelColours, kMaxJewelColours);
    EXPECT_EQ(wild.lineLength, 10);
    EXPECT_EQ(wild.jewelsPerLine, 1);
    EXPECT_EQ(wild.speedMax, 100);
    EXPECT_EQ(LaneX(wild, -1), 400);
    EXPECT_EQ(LaneX(wild, 99), 400);

    StageInfo sevenLanes;
    // Area 3, stage 9 is a real seven-lane stage, so BoundStage must change nothing in it.
    GetStage(3, 9, sevenLanes);
    const StageInfo before = sevenLanes;
    BoundStage(sevenLanes);
    EXPECT_EQ(sevenLanes.laneCount, 7);
    EXPECT_EQ(sevenLanes.lanePositions, before.lanePositions) << "a real stage is left alone";
}

// Jewel and SpeedUp offer a line when the jewel count is a nonzero multiple of perLine (5 and 10
// of 5, but not 6). Zadi and Garbage never do, and 0 jewels or 0 per line give no offer.
TEST(StageRules, NewLineOffers)
{
    const struct
    {
        ObjectType type;
        std::uint16_t jewels, perLine;
        bool offered;
    } cases[] = {
        {ObjectType::Jewel, 5, 5, true},    {ObjectType::Jewel, 10, 5, true},
        {ObjectType::Jewel, 6, 5, false},   {ObjectType::Zadi, 5, 5, false},
        {ObjectType::Garbage, 5, 5, false}, {ObjectType::SpeedUp, 5, 5, true},
        {ObjectType::Jewel, 0, 5, false},   {ObjectType::Jewel, 5, 0, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(OffersNewLine(c.type, c.jewels, c.perLine), c.offered)
            << static_cast<int>(c.type) << " " << c.jewels;
    }
}

} // namespace
