// The rules behind the screens: player names, map markers, the final score and the hint texts.
// SPDX-License-Identifier: MIT
#include "game/dialogs/achive_dlg.h"
#include "game/dialogs/dialogs_profiles.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/dialogs/stage_dialogs.h"

#include <gtest/gtest.h>

namespace Gamespace
{
namespace
{

// Each case runs IsUsableName on one string: it holds only with some character besides blanks, at
// most fourteen characters and no control such as tab, DEL or the Latin-1 control 0x85, while
// Latin-1 letters like 0xe9 pass.
TEST(PlayerNames, CreateNeedsAPrintableNameWithSomethingBesideBlanks)
{
    const struct
    {
        std::string typed;
        bool usable;
    } cases[] = {
        {"", false},
        {" ", false},
        {"     ", false},
        {"Diver", true},
        {" Bob ", true}, // blanks around a name are part of it
        {"diver", true}, // names differ by case
        {"a/b", true},   // the list gives unsafe names safe file names
        {"../x", true},
        {".x", true},
        {"50%", true},
        {"Fourteen chars", true},
        {"Fifteen chars!!", false}, // one too many
        {std::string("a\tb"), false},
        {std::string("a\x7f"), false},
        {std::string("caf\xe9"), true}, // the fonts draw the Latin-1 letters
        {std::string("a\x85"), false},  // a control character of Latin-1
    };
    // SCOPED_TRACE tags any failure with the string, since the cases carry no label.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(c.usable, IsUsableName(c.typed));
    }
}

// CleanName repairs instead of rejecting: it drops undrawable characters, including the no-break
// space 0xa0 and the soft hyphen 0xad, and keeps at most fourteen, so twenty digits become
// 12345678901234; the three-argument string keeps its embedded NUL, where a plain literal would
// end.
TEST(PlayerNames, CleaningKeepsDrawableCharactersUpToFourteen)
{
    const struct
    {
        std::string text;
        std::string clean;
    } cases[] = {
        {"Diver", "Diver"},
        {"Fifteen chars!!", "Fifteen chars!"},
        {"a\tb\nc", "abc"},
        {std::string("x\0y", 3), "xy"},
        {"caf\xe9 au lait\x85", "caf\xe9 au lait"},
        {"no\xa0"
         "break\xadsoft",
         "nobreaksoft"},
        {"12345678901234567890", "12345678901234"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.clean, CleanName(c.text));
    }
    // Space and tilde are the two ends of printable ASCII; carriage return and escape lie below
    // space.
    EXPECT_TRUE(IsNameCharacter(' '));
    EXPECT_TRUE(IsNameCharacter('~'));
    EXPECT_FALSE(IsNameCharacter('\r'));
    EXPECT_FALSE(IsNameCharacter('\x1b'));
}

// The cases fix the rule: a stage before the player's shows 1.png, the player's own 3.png, one
// ahead 2.png, and stage 0 of an area takes star_ with that number, so 0/0 against a player at 1/0
// is star_1.
TEST(MapMarkers, PassedCurrentAndAheadWithStarsOnFirstStages)
{
    const struct
    {
        int area, stage, playerArea, playerStage;
        const char* picture;
    } cases[] = {
        {0, 0, 1, 0, "images/waypt/star_1.png"}, {0, 9, 1, 0, "images/waypt/1.png"},
        {1, 0, 1, 0, "images/waypt/star_3.png"}, {1, 1, 1, 0, "images/waypt/2.png"},
        {2, 0, 1, 0, "images/waypt/star_2.png"}, {1, 3, 1, 4, "images/waypt/1.png"},
        {1, 4, 1, 4, "images/waypt/3.png"},      {0, 0, 0, 0, "images/waypt/star_3.png"},
        {3, 9, 0, 0, "images/waypt/2.png"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.area) + "/" + std::to_string(c.stage));
        EXPECT_EQ(c.picture, WaypointPicture(c.area, c.stage, c.playerArea, c.playerStage));
    }
}

// The total weighs jewels by 2, zeve by 1, gold by 200, silver by 100 and bronze by 50, with
// negative zeve taken as zero; stored caps it at 65535. The largest case sums to 2170551967, above
// INT32_MAX yet within 32 unsigned bits.
TEST(FinalScore, AddsInThirtyTwoBitsAndStoresAtMostTheFieldsLimit)
{
    const struct
    {
        const char* what;
        std::uint16_t jewels;
        std::int32_t zeve;
        std::uint16_t gold, silver, bronze;
        std::uint32_t total;
        std::uint16_t stored;
    } cases[] = {
        {"nothing", 0, 0, 0, 0, 0, 0, 0},
        {"every row", 100, 250, 1, 2, 3, 200 + 250 + 200 + 200 + 150, 1000},
        {"once wrapped at 65536", 20000, 40000, 0, 0, 0, 80000, 65535},
        {"just at the limit", 0, 65535, 0, 0, 0, 65535, 65535},
        {"one above", 0, 65536, 0, 0, 0, 65536, 65535},
        {"gold of -1 counts as none", 10, -1, 0, 0, 0, 20, 20},
        {"a deep debt", 0, -2000000000, 1, 0, 0, 200, 200},
        {"every field at its largest", 65535, 2147483647, 65535, 65535, 65535,
         131070u + 2147483647u + 13107000u + 6553500u + 3276750u, 65535},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlayerInfo player;
        player.jewels = c.jewels;
        player.zeve = c.zeve;
        player.zeveVazes = c.gold;
        player.silverVazes = c.silver;
        player.bronzeVazes = c.bronze;
        const FinalScore score = ComputeFinalScore(player);
        EXPECT_EQ(c.total, score.total);
        EXPECT_EQ(c.stored, score.stored);
    }
}

// STREQ against an empty literal also demands an empty string, not null, for indices 3 and -1; the
// texts match byte for byte, double blank and doubled apostrophes included.
TEST(HintTexts, AreTheOnesThePlayersKnow)
{
    EXPECT_STREQ("As soon as you catch a first object the timer is set.", GetHintText(0));
    EXPECT_STREQ("As soon as the bottom line with jewels is fixed  you can try to catch the first "
                 "one. Catching each object gives you extra time. Amount of extra time is "
                 "dependent on jewel position in the line.",
                 GetHintText(1));
    EXPECT_STREQ("Use ''Left'' and ''Right'' buttons on your keyboard to move a basket.",
                 GetHintText(2));
    EXPECT_STREQ("", GetHintText(3));
    EXPECT_STREQ("", GetHintText(-1));
}

} // namespace
} // namespace Gamespace
