// Tests of the player list: loading the save folder, the current player, adding and removing, stage
// counters. SPDX-License-Identifier: MIT
#include "game/player_list.h"
#include "tests/game/game_data_fixture.h"

#include <cstdint>
#include <thread>

#include <gtest/gtest.h>

namespace Gamespace
{
namespace
{

using GameDataTest::Bytes;
using GameDataTest::ListFolder;
using GameDataTest::ScratchFolder;
using GameDataTest::WriteBytes;

// Writes an encoded record under save/, so the file name and the name inside the record can
// differ; fields other than the name, the current mark and the gold keep their defaults.
void WriteSave(const ScratchFolder& folder, const std::string& fileName, const std::string& name,
               bool isCurrent, std::int32_t zeve = 0)
{
    PlayerInfo record;
    record.name = name;
    record.isCurrent = isCurrent;
    record.zeve = zeve;
    const SaveRecord bytes = EncodePlayerRecord(record);
    WriteBytes(folder.Path("save/" + fileName), Bytes(bytes.begin(), bytes.end()));
}

// The names in the order the list holds its players.
std::vector<std::string> Names(PlayerList& list)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.GetPlayerCount(); ++i)
    {
        names.push_back(list.GetPlayer(i)->name);
    }
    return names;
}

// The current marks in list order, to check which players carry one.
std::vector<bool> CurrentMarks(PlayerList& list)
{
    std::vector<bool> marks;
    for (std::size_t i = 0; i < list.GetPlayerCount(); ++i)
    {
        marks.push_back(list.GetPlayer(i)->isCurrent);
    }
    return marks;
}

// The record GetCurrentPlayer returns when the list has no players: empty name, basket health 1,
// area 0, no gold.
void ExpectDefaultRecord(const PlayerInfo& record)
{
    EXPECT_TRUE(record.name.empty());
    EXPECT_EQ(1, record.basketHealth);
    EXPECT_EQ(0, record.area);
    EXPECT_EQ(0, record.zeve);
}

TEST(LoadPlayers, NoSaveFilesGiveAnEmptyListAndTheDefaultRecord)
{
    ScratchFolder folder;
    PlayerList missingFolder(folder.Path("save"));
    missingFolder.LoadPlayers();
    // A save folder that does not exist loads as an empty list, not an error, and GetPlayer past
    // the end gives nullptr.
    EXPECT_EQ(0u, missingFolder.GetPlayerCount());
    ExpectDefaultRecord(missingFolder.GetCurrentPlayer());
    EXPECT_EQ(nullptr, missingFolder.GetPlayer(0));

    // A file without the .usr ending is not read as a save.
    WriteBytes(folder.Path("save/notes.txt"), Bytes{1, 'X'});
    PlayerList emptyFolder(folder.Path("save"));
    emptyFolder.LoadPlayers();
    EXPECT_EQ(0u, emptyFolder.GetPlayerCount());
    ExpectDefaultRecord(emptyFolder.GetCurrentPlayer());
}

TEST(LoadPlayers, NameComesFromInsideTheFileAndTheFirstOfEqualNamesWins)
{
    ScratchFolder folder;
    WriteSave(folder, "b.usr", "Kim", false, 2);
    WriteSave(folder, "a.usr", "Kim", false, 1);
    WriteSave(folder, "c.usr", "Lee", false, 3);
    PlayerList list(folder.Path("save"));
    list.LoadPlayers();
    ASSERT_EQ((std::vector<std::string>{"Kim", "Lee"}), Names(list));
    // Gold 1 shows a.usr won, although b.usr with the same name was written first.
    EXPECT_EQ(1, list.GetPlayer(0)->zeve);
}

// A copy under another name (left by hand, or from before names were
// escaped) must not hide the file every save writes.
TEST(LoadPlayers, ThePlayersOwnFileWinsOverACopyUnderAnotherName)
{
    ScratchFolder folder;
    WriteSave(folder, "a.usr", "zed", false, 1);
    WriteSave(folder, "b.usr", "Bo", false, 5);
    WriteSave(folder, "zed.usr", "zed", true, 2);
    WriteSave(folder, "zz.usr", "zed", false, 3);
    PlayerList list(folder.Path("save"));
    list.LoadPlayers();
    // The player keeps the first slot, ahead of Bo, while its record (gold 2 and the current mark)
    // comes from zed.usr, whose file name matches the player's name; a.usr and zz.usr are dropped.
    ASSERT_EQ((std::vector<std::string>{"zed", "Bo"}), Names(list));
    EXPECT_EQ(2, list.GetPlayer(0)->zeve);
    EXPECT_EQ((std::vector<bool>{true, false}), CurrentMarks(list));
}

TEST(LoadPlayers, SkipsHiddenEmptyNamedAndNonSaveFiles)
{
    ScratchFolder folder;
    WriteSave(folder, ".hidden.usr", "Hidden", false);
    WriteSave(folder, "blank.usr", "", false);
    WriteSave(folder, "other.sav", "Other", false);
    WriteSave(folder, ".usr", "Bare", false);
    WriteBytes(folder.Path("save/empty.usr"), Bytes{});
    std::filesystem::create_directories(folder.Path("save/folder.usr"));
    WriteSave(folder, "kept.usr", "Kept", false);
    PlayerList list(folder.Path("save"));
    list.LoadPlayers();
    // Skipped: a leading dot, an empty name inside the record, another ending, a bare ".usr", a
    // zero-byte file and a folder with the save ending.
    EXPECT_EQ(std::vector<std::string>{"Kept"}, Names(list));
}

TEST(LoadPlayers, WithNoCurrentMarkTheFirstListedBecomesCurrent)
{
    ScratchFolder folder;
    WriteSave(folder, "c.usr", "Cy", false);
    WriteSave(folder, "a.usr", "Al", false);
    WriteSave(folder, "b.usr", "Bo", false);
    PlayerList list(folder.Path("save"));
    list.LoadPlayers();
    // Written c, a, b but listed Al, Bo, Cy; with no mark anywhere only the first listed gets one.
    EXPECT_EQ((std::vector<std::string>{"Al", "Bo", "Cy"}), Names(list));
    EXPECT_EQ((std::vector<bool>{true, false, false}), CurrentMarks(list));
    EXPECT_EQ("Al", list.GetCurrentPlayer().name);
}

TEST(LoadPlayers, TwoCurrentMarksStayUntilTheNextChoice)
{
    ScratchFolder folder;
    WriteSave(folder, "a.usr", "Al", false);
    WriteSave(folder, "b.usr", "Bo", true);
    WriteSave(folder, "c.usr", "Cy", true);
    PlayerList list(folder.Path("save"));
    list.LoadPlayers();
    EXPECT_EQ((std::vector<bool>{false, true, true}), CurrentMarks(list));
    // Loading leaves both marks set, and GetCurrentPlayer returns the first marked player.
    EXPECT_EQ("Bo", list.GetCurrentPlayer().name);

    // Choosing a player with true clears every other mark.
    list.SetCurrentPlayer(*list.GetPlayer(0), true);
    EXPECT_EQ((std::vector<bool>{true, false, false}), CurrentMarks(list));
}

TEST(PlayerListEdit, AddPlayerRejectsEmptyAndTakenNames)
{
    // The folder is never touched here, as nothing loads or saves.
    PlayerList list("unused");
    auto make = [](const std::string& name)
    {
        auto record = PlayerList::NewPlayerInfo();
        record->name = name;
        return record;
    };
    EXPECT_TRUE(list.AddPlayer(make("Ann")));
    EXPECT_FALSE(list.AddPlayer(make("")));
    EXPECT_FALSE(list.AddPlayer(make("Ann")));
    // Names are compared case by case, so "ann" is not taken by "Ann"; an empty name or a null
    // record is refused.
    EXPECT_TRUE(list.AddPlayer(make("ann")));
    EXPECT_FALSE(list.AddPlayer(nullptr));
    EXPECT_EQ((std::vector<std::string>{"Ann", "ann"}), Names(list));
}

TEST(PlayerListEdit, RemovingTheOnlyPlayerLeavesTheDefaultRecordCurrent)
{
    PlayerList list("unused");
    auto record = PlayerList::NewPlayerInfo();
    record->name = "Solo";
    // The raw pointer is taken before the move, since AddPlayer takes ownership of the record.
    PlayerInfo* solo = record.get();
    ASSERT_TRUE(list.AddPlayer(std::move(record)));
    list.SetCurrentPlayer(*solo, true);

    // RemovePlayer hands ownership of the removed record back to the caller.
    const std::unique_ptr<PlayerInfo> removed = list.RemovePlayer(list.GetCurrentPlayer());
    ASSERT_NE(nullptr, removed);
    EXPECT_EQ("Solo", removed->name);
    EXPECT_EQ(0u, list.GetPlayerCount());
    ExpectDefaultRecord(list.GetCurrentPlayer());
    // The default record is not in the list, so removing it gives nullptr.
    EXPECT_EQ(nullptr, list.RemovePlayer(list.GetCurrentPlayer()));
}

TEST(PlayerListEdit, RemovingTheCurrentPlayerPassesTheMarkToTheFirst)
{
    PlayerList list("unused");
    for (const char* name : {"A", "B", "C"})
    {
        auto record = PlayerList::NewPlayerInfo();
        record->name = name;
        ASSERT_TRUE(list.AddPlayer(std::move(record)));
    }
    list.SetCurrentPlayer(*list.GetPlayer(1), true);
    PlayerInfo byName;
    byName.name = "B";
    // Removal matches by name: byName is a separate record, not the one in the list.
    EXPECT_NE(nullptr, list.RemovePlayer(byName));
    EXPECT_EQ((std::vector<std::string>{"A", "C"}), Names(list));
    // The current player was removed, so the mark passes to the first remaining player.
    EXPECT_EQ((std::vector<bool>{true, false}), CurrentMarks(list));

    byName.name = "Nobody";
    EXPECT_EQ(nullptr, list.RemovePlayer(byName));
    EXPECT_EQ(2u, list.GetPlayerCount());
}

TEST(PlayerListEdit, DeletingAPlayerRemovesItsFile)
{
    ScratchFolder folder;
    WriteSave(folder, "Gone.usr", "Gone", true);
    WriteSave(folder, "Stay.usr", "Stay", false);
    PlayerList list(folder.Path("save"));
    list.LoadPlayers();
    // DiscardPlayer takes the record RemovePlayer gave back and deletes its save file; the mark
    // passes to Stay.
    list.DiscardPlayer(list.RemovePlayer(list.GetCurrentPlayer()));
    EXPECT_EQ(std::vector<std::string>{"Stay.usr"}, ListFolder(folder.Path("save")));
    EXPECT_EQ("Stay", list.GetCurrentPlayer().name);
}

// The players step aside for a replay's player: kept whole, nothing of the
// stand-in reaches the disk, and they come back in order with their marks.
TEST(PlayerListEdit, PlayersSetAsideComeBackAsTheyWere)
{
    ScratchFolder folder;
    WriteSave(folder, "Ann.usr", "Ann", false, 5);
    WriteSave(folder, "Bo.usr", "Bo", true, 7);
    PlayerList list(folder.Path("save"));
    list.LoadPlayers();
    const PlayerInfo* bo = &list.GetCurrentPlayer();

    // SetAside empties the list while keeping the records, and a second call changes nothing.
    list.SetAside();
    EXPECT_TRUE(list.HasPlayersAside());
    EXPECT_EQ(0u, list.GetPlayerCount());
    list.SetAside(); // twice is once
    auto standIn = PlayerList::NewPlayerInfo();
    standIn->name = "Oda";
    PlayerInfo* oda = standIn.get();
    ASSERT_TRUE(list.AddPlayer(std::move(standIn)));
    list.SetCurrentPlayer(*oda, true);
    oda->zeve = 999;
    // SavePlayers reports success while players are aside but writes nothing: no Oda.usr appears
    // and the other files are untouched.
    EXPECT_TRUE(list.SavePlayers());
    EXPECT_EQ((std::vector<std::string>{"Ann.usr", "Bo.usr"}), ListFolder(folder.Path("save")))
        << "saving is off";

    list.BringBack();
    EXPECT_FALSE(list.HasPlayersAside());
    EXPECT_EQ((std::vector<std::string>{"Ann", "Bo"}), Names(list));
    EXPECT_EQ((std::vector<bool>{false, true}), CurrentMarks(list));
    EXPECT_EQ(bo, &list.GetCurrentPlayer()) << "the same record, not a copy";
    EXPECT_EQ(7, list.GetCurrentPlayer().zeve);
    list.BringBack(); // nothing aside: nothing happens
    EXPECT_EQ(2u, list.GetPlayerCount());
    list.GetCurrentPlayer().zeve = 8;
    // Once the players are back, saving writes files again, and reading Bo.usr back shows the new
    // gold of 8.
    EXPECT_TRUE(list.SavePlayers()) << "saving is on again";
    PlayerInfo read;
    ASSERT_TRUE(ReadPlayer(read, folder.Path("save/Bo.usr")));
    EXPECT_EQ(8, read.zeve);
}

TEST(PlayerListEdit, ProgressSurvivesSaveAndLoad)
{
    ScratchFolder folder;
    {
        PlayerList list(folder.Path("save"));
        for (const char* name : {"One", "Two"})
        {
            auto record = PlayerList::NewPlayerInfo();
            record->name = name;
            ASSERT_TRUE(list.AddPlayer(std::move(record)));
        }
        list.SetCurrentPlayer(*list.GetPlayer(1), true);
        list.GetCurrentPlayer().area = 3;
        list.GetCurrentPlayer().zeve = 1234;
        // GetLastError gives the reason when saving fails.
        ASSERT_TRUE(list.SavePlayers()) << list.GetLastError();
    }
    PlayerList list(folder.Path("save"));
    list.LoadPlayers();
    EXPECT_EQ((std::vector<std::string>{"One", "Two"}), Names(list));
    EXPECT_EQ("Two", list.GetCurrentPlayer().name);
    EXPECT_EQ(3, list.GetCurrentPlayer().area);
    EXPECT_EQ(1234, list.GetCurrentPlayer().zeve);
}

// A damaged or edited save plays like a real one: no negative gold, and no
// basket healthier than its maximum plus one health kit.
TEST(PlayerListLoad, GoldAndBasketHealthAreBoundedToWhatPlayCanReach)
{
    const struct
    {
        std::int32_t gold;
        std::uint16_t basket;
        std::uint16_t health;
        std::int32_t goldLoaded;
        std::uint16_t healthLoaded;
    } cases[] = {
        {1234, 1, 20, 1234, 20}, {INT32_MAX, 1, 27, INT32_MAX, 27},
        {-5, 1, 60000, 0, 27},   {INT32_MIN, 0, 28, 0, 17},
        {0, 2, 58, 0, 42},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gold);
        // A fresh folder for each case, so only the one edited save is in it when the list loads.
        ScratchFolder folder;
        {
            PlayerList list(folder.Path("save"));
            auto record = PlayerList::NewPlayerInfo();
            record->name = "Edited";
            record->zeve = c.gold;
            record->basket = c.basket;
            record->basketHealth = c.health;
            ASSERT_TRUE(list.AddPlayer(std::move(record)));
            ASSERT_TRUE(list.SavePlayers()) << list.GetLastError();
        }
        PlayerList list(folder.Path("save"));
        list.LoadPlayers();
        ASSERT_EQ(1u, list.GetPlayerCount());
        EXPECT_EQ(c.goldLoaded, list.GetPlayer(0)->zeve);
        EXPECT_EQ(c.healthLoaded, list.GetPlayer(0)->basketHealth);
    }
}

TEST(StageCountersTest, HealthSaturatesAtZeroAndAtItsSignedLimit)
{
    const struct
    {
        std::uint16_t start;
        int delta;
        std::uint16_t expected;
    } cases[] = {
        {3, -5, 0}, {10, -3, 7},         {15, 2, 17},         {1, -1, 0},
        {0, -1, 0}, {0x7FFF, 1, 0x7FFF}, {0x7FFE, 5, 0x7FFF}, {0x7FFF, -15, 0x7FF0},
    };
    for (const auto& c : cases)
    {
        // StageCounters is shared state, so each case sets a start value before adding.
        StageCounters::SetStageHealth(c.start);
        StageCounters::AddStageHealth(c.delta);
        EXPECT_EQ(c.expected, StageCounters::GetStageHealth()) << c.start << " + " << c.delta;
    }
}

TEST(StageCountersTest, GoldAndJewelsAddAndSaturate)
{
    const struct
    {
        std::int32_t gold;
        std::int32_t goldDelta;
        std::int32_t goldAfter;
        std::uint16_t jewels;
        int jewelsDelta;
        std::uint16_t jewelsAfter;
    } cases[] = {
        {-2, 5, 3, 10, 2, 12},
        {INT32_MAX, 1, INT32_MAX, 65535, 2, 65535},
        {INT32_MAX - 3, 50, INT32_MAX, 65534, 1, 65535},
        {INT32_MIN, -1, INT32_MIN, 1, -5, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gold);
        StageCounters::SetStageZeve(c.gold);
        StageCounters::AddStageZeve(c.goldDelta);
        EXPECT_EQ(c.goldAfter, StageCounters::GetStageZeve());
        StageCounters::SetStageJewels(c.jewels);
        StageCounters::AddStageJewels(c.jewelsDelta);
        EXPECT_EQ(c.jewelsAfter, StageCounters::GetStageJewels());
    }
}

// The clock thread counts catches while the window thread may take damage.
TEST(StageCountersTest, AddsFromTwoThreadsAreNeverLost)
{
    // Two threads each add 20000 jewels and 40000 gold; the 40000 jewels stay under 65535, so
    // saturation cannot hide a lost add and only exact totals pass.
    constexpr int kAdds = 20000;
    StageCounters::SetStageJewels(0);
    StageCounters::SetStageZeve(0);
    const auto count = []
    {
        for (int i = 0; i < kAdds; ++i)
        {
            StageCounters::AddStageJewels(1);
            StageCounters::AddStageZeve(2);
        }
    };
    std::thread other(count);
    count();
    other.join();
    // Totals of 40000 jewels and 80000 gold mean every add from both threads was counted.
    EXPECT_EQ(static_cast<std::uint16_t>(2 * kAdds), StageCounters::GetStageJewels());
    EXPECT_EQ(4 * kAdds, StageCounters::GetStageZeve());
}

} // namespace
} // namespace Gamespace
